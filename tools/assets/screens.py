"""The scenes around the levels (splash, menu, both campaign maps, the comics, the gallery, the
soundtracks) and the front end's windows, written as the template JSON the game loads. The map's
fifty level buttons, their road and decoration are laid out here rather than by hand."""

import json
import math

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
TITLE = "#7A3E12"
BODY = "#3B2A14"
LIGHT = "#F4E9C9"


def rect_transform(pos=(0, 0), size=(100, 100), **extra):
    return {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size), **extra}


def node(name, components, children=None, active=True):
    result = {"name": name}
    if not active:
        result["active"] = False
    result["components"] = components
    if children:
        result["children"] = children
    return result


def label(name, key, pos, size, font, colour, localized=True, align="MiddleCenter", **extra):
    components = [rect_transform(pos, size),
                  {"type": "Text", "text": key, "fontSize": font, "alignment": align, "color": colour,
                   "raycastTarget": False, **extra}]
    if localized:
        components.append({"type": "LocalizationItem", "stringId": key})
    return node(name, components)


def image(name, sprite, pos, size, colour="#FFFFFF", raycast=False, active=True, extra=None, children=None):
    picture = {"type": "Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        picture["sprite"] = sprite
    return node(name, [rect_transform(pos, size), picture, *(extra or [])], children, active)


def button(name, key, pos, size=(300, 56), colour="green", font=26, extra=None, active=True):
    w, h = size
    return node(name, [rect_transform(pos, size),
                       {"type": "Image", "color": "#FFFFFF", "sprite": f"UI/button_{colour}_{w}x{h}"},
                       {"type": "Button"}, {"type": "ButtonClickSfx"}, *(extra or [])],
                [node("Label", [{"type": "RectTransform", **FULL},
                                {"type": "Text", "text": key, "fontSize": font, "alignment": "MiddleCenter",
                                 "color": "#FFFFFF", "raycastTarget": False},
                                {"type": "LocalizationItem", "stringId": key}])], active)


def slide(node_, offset, duration=0.4, held=False):
    """A button that slides in from `offset` to where it stands. A held one waits off screen, its
    tween off, until the screen plays it once the cover has faded."""
    rect = next(c for c in node_["components"] if c["type"] == "RectTransform")
    pos = rect["anchoredPosition"]
    start = [pos[0] + offset[0], pos[1] + offset[1]]
    tween = {"type": "TweenAnchoredPosition", "duration": duration, "from": start, "to": pos}
    if held:
        rect["anchoredPosition"] = start
        tween["enabled"] = False
    node_["components"].append(tween)
    return node_


def screen_canvas(children):
    return node("Canvas", [{"type": "RectTransform"},
                           {"type": "Canvas", "renderMode": "ScreenSpace", "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5}],
                children + [node("Fade", [{"type": "RectTransform", **FULL}, {"type": "Image", "color": "#000000"}])])


def camera(size=5, colour="#1B3A4B"):
    return node("Main Camera", [{"type": "Camera", "orthographicSize": size, "backgroundColor": colour}])


def window_manager(templates):
    return [{"type": "FadeManager", "fadeImage": "Canvas/Fade"},
            {"type": "KSW_WindowManager", "Windows": []},
            {"type": "WindowTemplates", "templates": [f"Windows/{t}" for t in templates], "parent": "Canvas"}]


def window(name, size, children, component):
    w, h = size
    return node(name, [rect_transform((0, 0), size), {"type": "CanvasGroup", "alpha": 0},
                       {"type": "Image", "color": "#FFFFFF", "sprite": f"UI/window_{w}x{h}"},
                       {"type": "KSW_UGUIWindow", "NameWindow": name, "OpenClip": "window_pop",
                        "CloseClip": "window_pop", "shadow": "Windows/Shadow"}, component], children,
                active=False)


# ---------------------------------------------------------------------------------------------- windows

def profile_slot(index):
    y = 120 - index * 70
    return node(f"Slot{index + 1}", [rect_transform((0, y), (520, 60)),
                                     {"type": "ProfileItem", "profileNameText": "Holder/Name",
                                      "addButton": "ButtonAdd", "imageSelected": "Holder/Selected",
                                      "imageUnselected": "Holder/Unselected", "holder": "Holder",
                                      "selectButton": "Holder/ButtonSelect", "removeButton": "Holder/ButtonRemove",
                                      "renameButton": "Holder/ButtonRename"}],
                [node("Holder", [rect_transform((0, 0), (520, 60))], [
                    node("ButtonSelect", [rect_transform((-70, 0), (380, 56)),
                                          {"type": "Image", "color": "#E8D9B0"}, {"type": "Button"},
                                          {"type": "ButtonClickSfx"}]),
                    image("Selected", "UI/star", (-235, 0), (36, 36)),
                    image("Unselected", "UI/star_empty", (-235, 0), (36, 36)),
                    label("Name", "", (-50, 0), (300, 50), 28, BODY, localized=False, align="MiddleLeft",
                          richText=False),
                    button("ButtonRename", "menu_btn_rename", (175, 0), (210, 56), "green", 22),
                    button("ButtonRemove", "menu_btn_remove", (175, 0), (210, 56), "brown", 22)]),
                 button("ButtonAdd", "menu_btn_add_player", (0, 0), (300, 56), "green")])


def fix_slot_buttons(slot):
    # Rename and remove share the row's right end: smaller and side by side.
    holder = slot["children"][0]
    for child in holder["children"]:
        if child["name"] in ("ButtonRename", "ButtonRemove"):
            x = 125 if child["name"] == "ButtonRename" else 235
            for c in child["components"]:
                if c["type"] == "RectTransform":
                    c["anchoredPosition"] = [x, 0]
                    c["sizeDelta"] = [100, 48]
                if c["type"] == "Image":
                    c.pop("sprite")
                    c["color"] = "#2F8A5F" if child["name"] == "ButtonRename" else "#8A5A2F"
    return slot


SLOTS = 4


def panel_select_player():
    slots = [fix_slot_buttons(profile_slot(i)) for i in range(SLOTS)]
    return window("PanelSelectPlayer", (620, 500),
                  [label("Title", "menu_lbl_players_title", (0, 200), (560, 56), 36, TITLE), *slots,
                   button("ButtonOk", "gui_btn_ok", (0, -190), (220, 56))],
                  {"type": "PanelSelectPlayer", "profileItems": [f"Slot{i + 1}" for i in range(SLOTS)],
                   "okButton": "ButtonOk"})


def panel_credits():
    return window("PanelCredits", (620, 330),
                  [label("Title", "menu_lbl_credits_title", (0, 110), (560, 60), 36, TITLE),
                   label("Text", "menu_lbl_credits", (0, 15), (540, 110), 22, BODY, wrap=True),
                   button("ButtonOk", "gui_btn_ok", (0, -110), (220, 56))],
                  {"type": "PanelCredits", "closeButton": "ButtonOk"})


def panel_extras():
    return window("PanelExtras", (600, 400),
                  [label("Title", "menu_lbl_extras_title", (0, 150), (540, 56), 36, TITLE),
                   button("ButtonCampaign", "menu_btn_extra_campaign", (0, 70)),
                   button("ButtonConcepts", "menu_btn_concepts", (0, 0)),
                   button("ButtonSoundtracks", "menu_btn_soundtracks", (0, -70)),
                   button("ButtonOk", "gui_btn_ok", (0, -150), (220, 56), "brown")],
                  {"type": "PanelExtras", "campaignButton": "ButtonCampaign", "conceptsButton": "ButtonConcepts",
                   "soundtracksButton": "ButtonSoundtracks", "okButton": "ButtonOk"})


def panel_open_equipment():
    return window("PanelOpenEquipment", (580, 300),
                  [label("Title", "map_lbl_equipment_title", (0, 90), (520, 56), 34, TITLE),
                   label("Text", "map_lbl_equipment_hint", (0, 10), (520, 100), 24, BODY, wrap=True),
                   button("ButtonOk", "gui_btn_ok", (0, -100), (220, 56))],
                  {"type": "PanelOpenEquipment", "okButton": "ButtonOk"})


WINDOWS = {"PanelSelectPlayer": panel_select_player, "PanelCredits": panel_credits, "PanelExtras": panel_extras,
           "PanelOpenEquipment": panel_open_equipment}

MENU_WINDOWS = ["PanelEnterName", "PanelSelectPlayer", "PanelCredits", "PanelExtras", "PanelCommonOk",
                "PanelYesNo", "PanelSettings"]
MAP_WINDOWS = ["PanelGameMode", "PanelOpenEquipment", "PanelCommonOk"]


# ------------------------------------------------------------------------------------ service overlays

LINK = "#1F5FA8"


def overlay_canvas(name, children, order):
    """A screen canvas of its own drawn over the scene's canvas and its windows: the modal service
    windows (consent, rate-us) sit there with a dimmed backdrop that takes every click under them."""
    return node(name, [{"type": "RectTransform"},
                       {"type": "Canvas", "renderMode": "ScreenSpace", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "overrideSorting": True, "sortingOrder": order}], children)


def backdrop(name, panel, component):
    return node(name, [{"type": "RectTransform", **FULL}, {"type": "Image", "color": "#000000A0", "raycastTarget": True},
                       component], [panel], active=False)


def text_field(name, pos, size, limit, placeholder_key, font=28, align="MiddleLeft"):
    return node(name, [rect_transform(pos, size), {"type": "Image", "color": "#FFFFFF", "raycastTarget": True},
                       {"type": "InputField", "characterLimit": limit, "textComponent": "Text",
                        "placeholder": "Placeholder"}], [
        node("Text", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                       "sizeDelta": [-24, 0]},
                      {"type": "Text", "text": "", "fontSize": font, "alignment": align, "color": BODY,
                       "raycastTarget": False, "richText": False}]),
        node("Placeholder", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "anchoredPosition": [0, 0], "sizeDelta": [-24, 0]},
                             {"type": "Text", "text": placeholder_key, "fontSize": font, "alignment": align,
                              "color": "#9C8F70", "raycastTarget": False},
                             {"type": "LocalizationItem", "stringId": placeholder_key}])])


def link_button(name, key, pos, size=(270, 40)):
    return node(name, [rect_transform(pos, size), {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
                       {"type": "Button"}, {"type": "ButtonClickSfx"}], [
        node("Label", [{"type": "RectTransform", **FULL},
                       {"type": "Text", "text": key, "fontSize": 22, "alignment": "MiddleCenter", "color": LINK,
                        "raycastTarget": False}, {"type": "LocalizationItem", "stringId": key}]),
        image("Underline", None, (0, -14), (size[0] - 40, 2), LINK)])


def consent_overlay():
    """The first-launch age and consent window over the menu."""
    panel = image("Panel", "UI/window_620x500", (0, 0), (620, 500), raycast=True, children=[
        label("Title", "consent_lbl_title", (0, 205), (560, 56), 36, TITLE),
        label("Text", "consent_lbl_text", (0, 105), (540, 130), 20, BODY, wrap=True),
        label("AgeLabel", "consent_lbl_age", (-95, -5), (220, 56), 28, BODY, align="MiddleRight"),
        text_field("AgeField", (95, -5), (130, 56), 0, "consent_lbl_age_placeholder", align="MiddleCenter"),
        label("Hint", "consent_lbl_age_hint", (0, -55), (560, 32), 20, "#B3261E"),
        link_button("ButtonTerms", "consent_btn_terms", (-140, -110)),
        link_button("ButtonPrivacy", "consent_btn_privacy", (140, -110)),
        button("ButtonOk", "gui_btn_ok", (0, -190), (220, 56))])
    panel["children"][4]["active"] = False
    return backdrop("AgeConsent", panel, {
        "type": "AgeConsentWindow", "_gate": "PrivacyPolicy", "_ageField": "Panel/AgeField",
        "_okButton": "Panel/ButtonOk", "_termsButton": "Panel/ButtonTerms", "_privacyButton": "Panel/ButtonPrivacy",
        "_hint": "Panel/Hint"})


def data_privacy_overlay():
    """The player's data-privacy choice: stop or allow the collection, read the privacy page."""
    panel = image("Panel", "UI/window_620x500", (0, 0), (620, 500), raycast=True, children=[
        label("Title", "privacy_lbl_title", (0, 200), (560, 56), 36, TITLE),
        label("Text", "privacy_lbl_text", (0, 110), (540, 110), 20, BODY, wrap=True),
        label("On", "privacy_lbl_on", (0, 30), (560, 36), 24, "#2F6B3A"),
        label("Off", "privacy_lbl_off", (0, 30), (560, 36), 24, "#B3261E"),
        button("ButtonStop", "privacy_btn_disable", (-140, -45), (240, 56), "brown", 22),
        button("ButtonAllow", "privacy_btn_enable", (140, -45), (240, 56), "green", 22),
        link_button("ButtonPage", "privacy_btn_open", (0, -115)),
        button("ButtonOk", "gui_btn_ok", (0, -190), (220, 56))])
    return backdrop("DataPrivacy", panel, {
        "type": "DataPrivacyWindow", "_openButton": "Panel/ButtonPage", "_disableButton": "Panel/ButtonStop",
        "_enableButton": "Panel/ButtonAllow", "_closeButton": "Panel/ButtonOk", "_onLabel": "Panel/On",
        "_offLabel": "Panel/Off"})


def rate_us_overlay():
    """The rate-us window over the campaign map."""
    panel = image("Panel", "UI/window_620x500", (0, 0), (620, 500), raycast=True, children=[
        label("Title", "rateus_lbl_title", (0, 200), (560, 56), 36, TITLE),
        label("Text", "rateus_lbl_text", (0, 115), (540, 100), 22, BODY, wrap=True),
        text_field("Field", (0, 20), (520, 60), 300, "rateus_lbl_placeholder", font=24),
        button("ButtonRate", "rateus_btn_rate", (-140, -85), (240, 56)),
        button("ButtonSend", "rateus_btn_send", (140, -85), (240, 56)),
        button("ButtonLater", "rateus_btn_later", (0, -180), (220, 56), "brown")])
    return backdrop("RateUs", panel, {
        "type": "RateUsWindow", "_inputField": "Panel/Field", "_rateButton": "Panel/ButtonRate",
        "_sendButton": "Panel/ButtonSend", "_closeButton": "Panel/ButtonLater"})


# ---------------------------------------------------------------------------------------------- scenes

def splash_scene():
    return node("Splash", [{"type": "FadeManager", "fadeImage": "Canvas/Fade"}], [
        camera(5, "#000000"),
        node("ProjectSettings", [{"type": "ProjectSettings"}]),
        node("AudioWrapper", [{"type": "AudioWrapper"}]),
        # The gem income runs for the whole game from here.
        node("SlotIncomeManager", [{"type": "SlotIncomeManager", "incomeDuration": 600, "maxValue": 50}]),
        node("Sequencers", [{"type": "AdditionalSplashManager"}]),
        node("Canvas", [{"type": "RectTransform"},
                        {"type": "Canvas", "renderMode": "ScreenSpace", "referenceResolution": [1280, 720],
                         "matchWidthOrHeight": 0.5}], [
            node("Splash", [rect_transform((0, 0), (1024, 512)), {"type": "RawImage"},
                            {"type": "SplashManager", "imageRender": "Splash"}]),
            node("PortalLogo", [rect_transform((0, 0), (1024, 512)), {"type": "RawImage"},
                                {"type": "PortalLogoSequence", "imageRender": "PortalLogo"}]),
            node("Fade", [{"type": "RectTransform", **FULL}, {"type": "Image", "color": "#000000"}], active=False)])])


MENU_BUTTONS = [("ButtonPlay", "menu_btn_play", "playButton"), ("ButtonPlayers", "menu_btn_players", "playersButton"),
                ("ButtonTrophies", "menu_btn_trophies", "trophiesButton"),
                ("ButtonExtras", "menu_btn_extras", "extrasButtonClick"),
                ("ButtonSettings", "menu_btn_settings", "settingsButton"),
                ("ButtonCredits", "menu_btn_credits", "creditsButton"), ("ButtonExit", "menu_btn_exit", "exitButton")]


def menu_scene():
    buttons = []
    for index, (name, key, _) in enumerate(MENU_BUTTONS):
        colour = "green" if index == 0 else "brown"
        # Quitting is a desktop thing: a phone's system closes the game.
        extra = [{"type": "DesktopOnly"}] if name == "ButtonExit" else None
        buttons.append(slide(button(name, key, (0, 150 - index * 61), (300, 56), colour, extra=extra), (-900, 0),
                             0.3 + 0.05 * index, held=True))
    controller = {"type": "MenuManager", "tweeners": [f"Canvas/Buttons/{b[0]}" for b in MENU_BUTTONS],
                  "welcomeLabel": "Canvas/Welcome", "buttonTrophy": "Canvas/Buttons/ButtonTrophies",
                  "extrasButton": "Canvas/Buttons/ButtonExtras", "copyrightText": "Canvas/Copyright"}
    controller.update({field: f"Canvas/Buttons/{name}" for name, _, field in MENU_BUTTONS})
    scenery = [image("Sky", None, (0, 0), (0, 0), "#8EC5E8", extra=None)]
    scenery[0]["components"][0] = {"type": "RectTransform", **FULL}
    # A strip of clouds drifting over the sky, each wrapping round to the left edge.
    strip = [image(f"Cloud{i}", f"Map/cloud{i % 3 + 1:02}", (x, y), (200, 100), colour="#FFFFFFCC")
             for i, (x, y) in enumerate([(-620, 250), (-120, 200), (330, 262)])]
    for cloud in strip:
        cloud["components"][0]["pivot"] = [0, 0.5]
    cloud_strip = node("CloudStrip", [rect_transform((0, 0), (0, 0)),
                                      {"type": "CloudController", "moveSpeed": 18, "maxX": 640, "startX": -640,
                                       "clouds": [f"Canvas/CloudStrip/{c['name']}" for c in strip]}], strip)
    hills = [image(f"Hill{i}", None, (x, -330), (w, 240), c) for i, (x, w, c) in
             enumerate([(-420, 700, "#6FA84E"), (380, 820, "#5E9A44"), (0, 1400, "#7DB35A")])]
    trees = [image(f"Tree{i}", s, (x, y), (110, 110)) for i, (s, x, y) in
             enumerate([("apple_tree", -560, -180), ("tree01", -470, -210), ("tree01", 520, -190),
                        ("house", 420, -215), ("bush_green", -380, -250), ("rock01", 300, -260)])]
    store = button("StoreButton", "menu_btn_more_games", (520, 310), (210, 56), "brown",
                   extra=[{"type": "GamesQuillonLink", "_buttonOnLeftSide": False}], active=False)
    privacy = button("DataPrivacyButton", "menu_btn_data_privacy", (-520, 310), (210, 56), "brown",
                     extra=[{"type": "DataPrivacyButton", "_dataPrivacyWindow": "ConsentCanvas/DataPrivacy"},
                            {"type": "AnalyticsOnly"}], active=False)
    # Until the first-launch consent is answered the menu's buttons stay away; the gate opens them
    # in this order.
    gate = node("PrivacyPolicy", [{"type": "PrivacyPolicyManager",
                                   "_blockedObjects": ["Canvas/Buttons", "Canvas/StoreButton",
                                                       "Canvas/DataPrivacyButton"],
                                   "_agePopup": "ConsentCanvas/AgeConsent"}])
    menu_buttons = node("Buttons", [rect_transform((0, -40), (300, 480))], buttons, active=False)
    return node("Menu", window_manager(MENU_WINDOWS) + [controller], [
        camera(),
        node("Analytics", [{"type": "AnalyticsManager"}]),
        screen_canvas([*scenery, cloud_strip, *hills, *trees,
                       image("Logo", None, (0, 282), (288, 144), extra=[{"type": "LogoImageHelper"}]),
                       label("Welcome", "menu_lbl_welcome", (0, 184), (900, 40), 30, "#3B2A14", localized=False),
                       menu_buttons, store, privacy,
                       label("Copyright", "", (0, -340), (1000, 28), 18, "#F4E9C9", localized=False)]),
        overlay_canvas("ConsentCanvas", [data_privacy_overlay(), consent_overlay()], 100), gate])


def pin_states():
    return {"pinGreenSprite": "Map/pin_green", "pinBlueSprite": "Map/pin_blue", "pinGraySprite": "Map/pin_gray",
            "pinRedSprite": "Map/pin_red", "pinGreenASprite": "Map/pin_green_a", "pinBlueASprite": "Map/pin_blue_a",
            "pinRedASprite": "Map/pin_red_a", "pinLightGreenSprite": "Map/pin_light_green",
            "pinLightBlueSprite": "Map/pin_light_blue", "pinLightRedSprite": "Map/pin_light_red"}


def level_button(number, x, y):
    stars = [image(f"Star{k + 1}", "UI/star", (-24 + 24 * k, -50), (24, 24), active=False) for k in range(3)]
    return node(f"Level{number:02}", [
        rect_transform((x, y), (76, 96)), {"type": "Button"},
        {"type": "UILevel", "NumberLevel": number, "bases": ["Base1", "Base2"],
         "stars": [f"Stars/Star{k + 1}" for k in range(3)], "pin": "Pin", "pinLight": "PinLight", "wing": "Wing",
         "flag": "Flag", "numberText": "Pin/Number"}], [
        image("Base1", "Map/base1", (0, -40), (84, 34)),
        image("Base2", "Map/base2", (0, -40), (84, 34), active=False),
        image("Wing", "Map/wing", (0, 18), (120, 56), active=False),
        image("PinLight", "Map/pin_light_blue", (0, 12), (100, 100), active=False),
        image("Pin", "Map/pin_gray", (0, 8), (64, 80), raycast=True,
              children=[label("Number", f"{number}", (0, 12), (60, 36), 26, "#3B2A14", localized=False)]),
        image("Flag", "Map/flag", (34, 40), (28, 42), active=False),
        node("Stars", [rect_transform((0, 0), (80, 30))], stars)])


def map_scene(extra):
    first, count = (51, 10) if extra else (1, 50)
    step = 100
    left = -540 if not extra else -540
    positions = []
    for i in range(count):
        x = left + i * (step if not extra else 120)
        y = 170 * math.sin(i * 0.9) - 20
        positions.append((x, round(y)))
    width_right = positions[-1][0] + 140
    max_camera = 0 if extra else max(0, width_right - 640)
    road = []
    for i in range(count - 1):
        (x0, y0), (x1, y1) = positions[i], positions[i + 1]
        for k in range(1, 4):
            t = k / 4
            road.append(image(f"Dot{i}_{k}", None, (round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t - 30)),
                              (10, 10), "#8A5A2F"))
    buttons = [level_button(first + i, x, y) for i, (x, y) in enumerate(positions)]
    decoration_sprites = ["tree01", "apple_tree", "rock01", "house", "bush_green", "stones01", "tent01", "statue",
                          "palace", "mine", "library", "oasis", "volcano", "herbalist"]
    decoration = []
    for i in range(0, count, 3):
        x, y = positions[i]
        sprite = decoration_sprites[(i // 3) % len(decoration_sprites)]
        dy = -150 if y > 0 else 150
        size = 130 if sprite in ("palace", "volcano", "library", "mine") else 100
        # The far end of the map fills in as the campaign gets there.
        decoration.append(node(f"Deco{i:02}", [rect_transform((x + 40, y + dy), (size, size)),
                                               {"type": "Image", "color": "#FFFFFF", "sprite": sprite,
                                                "raycastTarget": False},
                                               {"type": "MapObject", "MinPassedLevel": (first - 1) + max(0, i - 6)}]))
    ground = node("Ground", [rect_transform(((left + width_right) / 2 - 50, 0), (width_right - left + 1400, 760)),
                             {"type": "Image", "color": "#00000000"}])
    comics = []
    comic_numbers = [(7, first - 1), (8, 60)] if extra else [(1, 0), (2, 10), (3, 20), (4, 30), (5, 40), (6, 50)]
    for number, minimum in comic_numbers:
        index = max(0, min(count - 1, minimum - (first - 1) - 1))
        x, y = positions[index]
        comics.append(node(f"Comics{number}", [
            rect_transform((x - 50, y + (110 if y < 0 else -110)), (64, 64)),
            {"type": "Image", "color": "#FFFFFF", "sprite": "Map/comics_off"}, {"type": "Button"},
            {"type": "UIComics", "numberComics": number, "minLevel": minimum,
             "pinLight": "Light", "buttonOff": "Map/comics_off", "buttonOn": "Map/comics_on"}],
            [image("Light", "Map/pin_light_green", (0, 0), (80, 80), active=False)], active=True))
    world_canvas = node("MapCanvas", [{"type": "RectTransform"},
                                      {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 20}],
                        [ground, node("Road", [rect_transform((0, 0), (0, 0))], road),
                         node("Decoration", [rect_transform((0, 0), (0, 0))], decoration),
                         node("Comics", [rect_transform((0, 0), (0, 0))], comics),
                         node("Levels", [rect_transform((0, 0), (0, 0))], buttons)])
    top = [slide(button("ButtonBack", "gui_btn_menu" if not extra else "map_btn_back", (-520, 310), (210, 56), "brown"),
                 (0, 160), held=True),
           slide(button("ButtonTrophies", "menu_btn_trophies", (-290, 310), (210, 56), "brown"), (0, 160), held=True),
           slide(button("ButtonEquipment", "map_btn_equipment", (-520, -310), (210, 56), "green"), (0, -160), held=True)]
    if not extra:
        top.append(slide(button("ButtonCampaign", "menu_btn_extra_campaign", (-240, -310), (300, 56), "green",
                                extra=[{"type": "CampaignManager"}]), (0, -160), held=True))
    arrows = []
    if not extra:
        for side, x in (("left", -590), ("right", 590)):
            arrows.append(node(f"Arrow{side.title()}", [rect_transform((x, 0), (80, 80)),
                                                      {"type": "Image", "color": "#FFFFFF",
                                                       "sprite": f"Map/arrow_{side}"},
                                                      {"type": "MapArrowScrolling", "arrowActive": f"Map/arrow_{side}_active",
                                                       "arrowPressed": f"Map/arrow_{side}_pressed",
                                                       "arrowNormal": f"Map/arrow_{side}", "right": side == "right"}]))
    title = label("Title", "scene_title_map_extra" if extra else "scene_title_map", (0, 320), (500, 44), 30,
                  "#FFF6D8")
    # The star chest with its slots, its windows and the running-bonus icons, at the bottom right.
    chest = node("StarChest", [{"type": "InterfaceTemplate", "template": "Objects/star_chest", "parent": "Canvas"}])
    controller = {"type": "MapManager", "tweeners": [f"Canvas/{b['name']}" for b in top],
                  "parentLevels": "MapCanvas/Levels", "leftArrow": "Canvas/ArrowLeft", "rightArrow": "Canvas/ArrowRight",
                  "buttonTrophy": "Canvas/ButtonTrophies", "speed": 600, "minCameraPosX": 0,
                  "maxCameraPosX": max_camera, **pin_states(), "scrollingPanel": "Scrolling",
                  "comicsButtons": [f"MapCanvas/Comics/{c['name']}" for c in comics],
                  "mapObjects": [f"MapCanvas/Decoration/{d['name']}" for d in decoration],
                  "scrollingEnable": not extra, "isExtra": extra, "backButton": "Canvas/ButtonBack",
                  "trophiesButton": "Canvas/ButtonTrophies", "equipmentButton": "Canvas/ButtonEquipment"}
    clouds = node("Clouds", [], [])
    pool = node("ObjectPool", [{"type": "ObjectPool", "templates": ["Objects/map_cloud01", "Objects/map_cloud02",
                                                                    "Objects/map_cloud03"]}])
    spawner = node("CloudSpawner", [{"type": "MapCloudController", "cloudTemplateIDs": [0, 1, 2],
                                     "parent": "Clouds", "minOffsetSpawn": [-700, -250],
                                     "maxOffsetSpawn": [width_right, 300], "maxCloudsSameTime": 6 if not extra else 3}])
    # The horizon behind the map. The sky keeps its place on the screen: it hangs under the camera
    # and keeps that offset. The hills follow the camera at half its speed (70 x 0.35 x 0.02 s), so
    # they look far away; they span the whole map, as the camera may start anywhere on it.
    sky = node("ParallaxSky", [{"type": "ParallaxBackground", "force": True}],
               [node("Sky", [{"type": "SpriteRenderer", "sprite": "Map/far_sky", "sortingOrder": 1}])])
    sky["position"] = [0, 280]
    tiles = math.ceil((max_camera + 1480) / 1800)
    hills = node("ParallaxHills", [{"type": "ParallaxBackground", "powerParallax": 70}],
                 [node(f"Hills{i}", [{"type": "SpriteRenderer", "sprite": "Map/far_hills", "sortingOrder": 2}])
                  for i in range(tiles)])
    for i, tile in enumerate(hills["children"]):
        tile["position"] = [60 + i * 1800, 0]
    hills["position"] = [0, 250]
    # Petals blown over the meadow, one patch after the other.
    meadows = [positions[i] for i in range(2, count, 7)][:4]
    rollers = [node(f"Petals{i}", [{"type": "ParticleSystem", "looping": False, "playOnAwake": False,
                                     "duration": 2.5, "startLifetime": 2.0, "startSpeed": 30, "startSize": 6,
                                     "startColor": [1.0, 0.92, 0.55, 1], "startColorMax": [1.0, 0.75, 0.85, 1],
                                     "emissionRate": 8, "burstCount": 0, "maxParticles": 24, "gravity": [0, 6],
                                     "shapeRadius": 60, "seed": 11 + i}])
               for i in range(len(meadows))]
    for roller, (x, y) in zip(rollers, meadows):
        roller["position"] = [x + 60, y - 90 if y > 0 else y + 90]
    field = node("Field", [{"type": "RollOfTheFieldController", "delayBetweenPlay": 6,
                            "rollers": [f"Field/{r['name']}" for r in rollers]}], rollers)
    scrolling = node("Scrolling", [{"type": "ScrollingPanel", "mask": 256, "dragLayer": 8,
                                    "canvases": ["Canvas", "MapCanvas"], "dragLayerRoots": ["MapCanvas"],
                                    "dragBorder": 10}])
    services = []
    if not extra:
        services = [overlay_canvas("RateUsCanvas", [rate_us_overlay()], 100),
                    node("RateUsTrigger", [{"type": "RateUsTrigger", "_rateUsWindow": "RateUsCanvas/RateUs"}]),
                    node("MapAnalytics", [{"type": "SendEventOnEnable", "_sendEvent": 0}])]
    return node("MapExtra" if extra else "Map", window_manager(MAP_WINDOWS) + [controller], [
        {**camera(360, "#7DB35A" if not extra else "#C9B27A"), "children": [sky]}, hills, field, pool, clouds,
        spawner, scrolling, world_canvas,
        screen_canvas([title, *top, *arrows]), chest, *services])


COMIC_FRAMES = 3


def comics_scene(number):
    frames = [{"Image": f"Comics/comic{number}_{k + 1}", "LocalizationKey": f"comics_{number}_frame_{k + 1}"}
              for k in range(COMIC_FRAMES)]

    def faded(name, start, end, children_node):
        children_node["components"].append({"type": "CanvasGroup", "alpha": start})
        children_node["components"].append({"type": "TweenAlpha", "duration": 1.0, "from": start, "to": end})
        children_node["name"] = name
        return children_node

    picture = faded("Picture", 1.0, 0.0, image("Picture", frames[0]["Image"], (0, 60), (960, 540)))
    picture_next = faded("PictureNext", 0.0, 1.0, image("PictureNext", frames[0]["Image"], (0, 60), (960, 540)))
    caption = faded("Caption", 1.0, 0.0, label("Caption", "", (0, -265), (1100, 80), 28, LIGHT, localized=False,
                                               wrap=True))
    caption_next = faded("CaptionNext", 0.0, 1.0, label("CaptionNext", "", (0, -265), (1100, 80), 28, LIGHT,
                                                        localized=False, wrap=True))
    controller = {"type": "ComicsManager", "numberComics": number, "buttonNext": "Canvas/ButtonNext",
                  "buttonExit": "Canvas/ButtonExit", "comicsImage": "Canvas/Picture",
                  "comicsImageNext": "Canvas/PictureNext", "text": "Canvas/Caption", "textNext": "Canvas/CaptionNext",
                  "alphaTweens": ["Canvas/PictureNext", "Canvas/CaptionNext", "Canvas/Picture", "Canvas/Caption"],
                  "frames": frames}
    return node(f"Comics{number}", [{"type": "FadeManager", "fadeImage": "Canvas/Fade"}, controller], [
        camera(5, "#1E140C"),
        screen_canvas([picture, picture_next, caption, caption_next,
                       button("ButtonNext", "comics_btn_next", (520, -325), (220, 56), "green"),
                       button("ButtonExit", "comics_btn_skip", (-520, -325), (220, 56), "brown")])])


def concepts_scene():
    back = slide(button("ButtonBack", "gui_btn_menu", (-520, 310), (210, 56), "brown"), (0, 160))
    return node("Concepts", [{"type": "FadeManager", "fadeImage": "Canvas/Fade"},
                             {"type": "ConceptsManager", "tweeners": ["Canvas/ButtonBack"], "picture": "Canvas/Picture",
                              "btnNext": "Canvas/ButtonNext", "btnPrev": "Canvas/ButtonPrev",
                              "backButton": "Canvas/ButtonBack"}], [
        camera(5, "#1E140C"),
        screen_canvas([label("Title", "scene_title_concepts", (0, 310), (600, 50), 34, LIGHT),
                       node("Picture", [rect_transform((0, -10), (960, 540)), {"type": "RawImage"}]),
                       node("ButtonPrev", [rect_transform((-560, -10), (90, 90)),
                                           {"type": "Image", "color": "#FFFFFF", "sprite": "Map/arrow_left"},
                                           {"type": "Button"}, {"type": "ButtonClickSfx"}]),
                       node("ButtonNext", [rect_transform((560, -10), (90, 90)),
                                           {"type": "Image", "color": "#FFFFFF", "sprite": "Map/arrow_right"},
                                           {"type": "Button"}, {"type": "ButtonClickSfx"}]),
                       back])])


def soundtracks_scene():
    back = slide(button("ButtonBack", "gui_btn_menu", (-520, 310), (210, 56), "brown"), (0, 160))
    toggles = []
    for i in range(5):
        y = 160 - i * 80
        toggles.append(node(f"Track{i + 1}", [rect_transform((0, y), (520, 64)),
                                               {"type": "Image", "color": "#F4E9C9"},
                                               {"type": "Toggle", "graphic": "Play"}], [
            image("Play", "Map/arrow_right", (-220, 0), (52, 52)),
            label("Name", f"soundtracks_lbl_track{i + 1}", (30, 0), (420, 50), 28, BODY, align="MiddleLeft")]))
    return node("Soundtracks", [{"type": "FadeManager", "fadeImage": "Canvas/Fade"},
                                {"type": "SoundtracksManager", "tweeners": ["Canvas/ButtonBack"],
                                 "toggles": [f"Canvas/Tracks/Track{i + 1}" for i in range(5)],
                                 "clips": [f"music_game_{i + 1:02}" for i in range(5)],
                                 "backButton": "Canvas/ButtonBack"}], [
        camera(5, "#2E3F6E"),
        screen_canvas([label("Title", "scene_title_soundtracks", (0, 300), (600, 50), 34, LIGHT),
                       node("Tracks", [rect_transform((0, -20), (520, 420))], toggles), back])])


def cloud_template(index):
    return node(f"map_cloud{index:02}", [{"type": "SpriteRenderer", "sprite": f"Map/cloud{index:02}",
                                          "sortingOrder": 10, "color": "#FFFFFF00"},
                                         {"type": "CloudObject", "speedFadeIn": 0.6, "speedFadeOut": 0.5,
                                          "minTimeIdle": 4, "maxTimeIdle": 9, "moveSpeed": 14 + 4 * index,
                                          "maxAlpha": 0.8}])


SCENES = {"0_Splash": splash_scene, "1_Menu": menu_scene, "2_Map": lambda: map_scene(False),
          "16_MapExtra": lambda: map_scene(True), "14_Concepts": concepts_scene,
          "15_Soundtracks": soundtracks_scene}
for comic in range(1, 9):
    SCENES[f"{5 + comic}_Comics{comic}"] = (lambda c=comic: comics_scene(c))


def write(root):
    written = []
    targets = {**{f"assets/Scenes/{name}.json": build for name, build in SCENES.items()},
               **{f"assets/Windows/{name}.json": build for name, build in WINDOWS.items()},
               **{f"assets/Objects/map_cloud{i:02}.json": (lambda i=i: cloud_template(i)) for i in (1, 2, 3)}}
    for relative, build in targets.items():
        target = root / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(json.dumps(build(), indent=2, ensure_ascii=False) + "\n")
        written.append(target)
    return written
