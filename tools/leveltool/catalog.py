"""What the game knows of map objects: the object templates and the actions table, read once."""

import csv
import json
from pathlib import Path

HOME_MARKS = ("jason", "medea", "worker")
CAMPS = ("tent01", "tent02", "tent03")
TAKE_KEYS = {f"act_take_{r}": r.capitalize() for r in ("food", "wood", "stone", "gold")}
# What each production building kind drops.
PRODUCTION = {"farm": "Food", "sawmill": "Wood", "quarry": "Stone", "goldmine": "Gold"}
NEEDS_JOIN = ("ProductionBuildObject", "KeyObject", "ButtonObject", "SwitchObject")


def home_of(name):
    """'jason', 'medea' or 'worker' for a home marker (first match wins, as the level build reads it)."""
    lower = name.lower()
    return next((mark for mark in HOME_MARKS if mark in lower), None)


def _action_keys(value, out):
    if isinstance(value, dict):
        for item in value.values():
            _action_keys(item, out)
    elif isinstance(value, list):
        for item in value:
            _action_keys(item, out)
    elif isinstance(value, str) and value.startswith("act_"):
        out.append(value)


class Template:
    def __init__(self, name, data):
        self.name = name
        self.types = [c.get("type") for c in data.get("components", [])]
        self.fields = {}
        for component in data.get("components", []):
            self.fields.update(component)
        self.actions = []
        _action_keys(data, self.actions)

    @property
    def key_action(self):
        return self.fields.get("KeyAction")

    @property
    def upgrade(self):
        return self.fields.get("Upgrade")

    def has(self, type_name):
        return type_name in self.types


class Catalog:
    def __init__(self, root):
        root = Path(root)
        self.icons = {p.stem for p in (root / "assets" / "Tasks_Icons").glob("*.*")}
        self.templates = {}
        for path in sorted((root / "assets" / "Objects").glob("*.json")):
            with open(path, encoding="utf-8") as handle:
                self.templates[path.stem] = Template(path.stem, json.load(handle))
        self.actions = {}
        with open(root / "data" / "Configs" / "Actions.csv", encoding="utf-8", newline="") as handle:
            for row in csv.DictReader(handle):
                self.actions[row["Key"]] = row
        self.texts = {}
        for locale in ("en", "ru"):
            self.texts[locale] = {}
            path = root / "data" / f"Localization_{locale}" / "localization.csv"
            with open(path, encoding="utf-8", newline="") as handle:
                for row in csv.reader(handle):
                    if len(row) >= 2:
                        self.texts[locale][row[0]] = row[1]

    def template(self, name):
        return self.templates.get(name.lower())

    def needs(self, key):
        """The characters an action needs: a set of 'Jaison', 'Medea', 'Worker'."""
        row = self.actions.get(key, {})
        return {who for who in ("Jaison", "Medea", "Worker") if (row.get(who) or "").strip() not in ("", "0")}

    def gives(self, key):
        return (self.actions.get(key, {}).get("Give_Item") or "").strip()

    def reachable_actions(self, name, caps):
        """Action keys an object of this template may finish in a level with these upgrade caps:
        its own, and for a building each level it may still be raised to."""
        template = self.template(name)
        if template is None:
            return []
        if template.upgrade is None:
            return list(template.actions)
        keys = []
        seen = set()
        while template is not None and template.name not in seen:
            seen.add(template.name)
            kind = template.name[:-2]
            following = self.template(f"{kind}{template.upgrade + 1:02d}")
            # An upgrade past the cap, or to a level that has no template, never finishes.
            if template.upgrade >= caps.get(kind, 0) or following is None:
                break
            keys.extend(template.actions)
            template = following
        return keys

    def upgrades_reached(self, name, caps):
        """The templates a building of this template may be raised to in a level with these caps."""
        reached = []
        template = self.template(name)
        while template is not None and template.upgrade is not None and len(reached) < 10:
            kind = template.name[:-2]
            following = self.template(f"{kind}{template.upgrade + 1:02d}")
            if template.upgrade >= caps.get(kind, 0) or following is None:
                break
            reached.append(following.name)
            template = following
        return reached

    def task_text_key(self, key):
        return "task_" + key[len("act_"):] if key.startswith("act_") else key
