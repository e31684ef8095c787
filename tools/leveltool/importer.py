"""Turns an existing level file into a source, so a level made by hand joins the campaign."""

import json

from catalog import CAMPS, home_of
from source import RESOURCES


def _num(value):
    value = float(value)
    return str(int(value)) if value.is_integer() else repr(value)


def _point_labels(points, objects):
    labels = {}
    taken = set()

    def give(point_id, label):
        if point_id in labels or point_id not in points:
            return
        base, count = label, 1
        while label in taken:
            count += 1
            label = f"{base}{count}"
        labels[point_id] = label
        taken.add(label)

    for obj in objects.values():
        home = home_of(obj.get("Name", ""))
        if home is not None:
            for point_id in obj.get("SpecialPointsID", []):
                give(point_id, f"home_{home}")
        elif obj.get("Name", "").lower() in CAMPS:
            for point_id in obj.get("PointIDs", []):
                give(point_id, "camp")
    for index, point_id in enumerate(points, start=1):
        give(point_id, f"p{index}")
    return labels


def _roads(joints, labels):
    """Consecutive joints that continue each other become one road line; order is kept."""
    roads = []
    for joint in joints:
        a, b = labels[joint["Point1ID"]], labels[joint["Point2ID"]]
        if roads and roads[-1][-1] == a:
            roads[-1].append(b)
        else:
            roads.append([a, b])
    return roads


def _object_labels(objects):
    labels, used = {}, {}
    for object_id, obj in objects.items():
        name = obj["Name"]
        used[name] = used.get(name, 0) + 1
        labels[object_id] = name if used[name] == 1 else f"{name}_{used[name]}"
    return labels


def import_level(text, number, back):
    """The source text of a level file, and its id list (the file's own ids under the labels)."""
    level = json.loads(text)
    layers = level["LayerContainer"]["Layers"]
    objects = layers[0]["LayerObjectContainer"]["Objects"]
    graph = layers[1]["PathGraph"]
    points = {p["ID"]: p for p in graph["Points"]}
    point_label = _point_labels(points, objects)
    object_label = _object_labels(objects)

    out = [f"# Level {number}", f"level {number}", f"time {_num(level.get('TotalTime', 0))}",
           "stars " + " ".join(_num(level.get(k, 0)) for k in ("Time3", "Time2", "Time1"))]
    # A task member the file leaves out stays out; one written as null is kept as "task none".
    tasks = [level.get(k) for k in ("Task1", "Task2", "Task3") if k in level]
    for task in tasks:
        out.append(f"task {task['Key']} {task['Value']}" if task else "task none")
    for kind, cap in level.get("MaxUpgradeValues", {}).items():
        out.append(f"upgrade {kind} {cap}")
    for resource in RESOURCES:
        count = level.get(f"Start{resource.capitalize()}", 0)
        if count:
            out.append(f"start {resource} {count}")
    bonuses = [b for b in ("resource", "speed", "worker", "work") if level.get(f"{b.capitalize()}Bonus")]
    if bonuses:
        out.append("bonus " + " ".join(bonuses))
    out.append(f"back {back}")

    out.append("")
    for point in graph["Points"]:
        out.append(f"point {point_label[point['ID']]} {_num(point['Position']['x'])} {_num(point['Position']['y'])}")
    for road in _roads(graph["Joints"], point_label):
        out.append("road " + " ".join(road))

    out.append("")
    for object_id, obj in objects.items():
        words = ["obj", obj["Name"], _num(obj["Position"]["x"]), _num(obj["Position"]["y"])]
        if obj.get("PointIDs"):
            words += ["to"] + [point_label[p] for p in obj["PointIDs"]]
        if obj.get("SpecialPointsID"):
            words += ["special"] + [point_label[p] for p in obj["SpecialPointsID"]]
        if obj.get("JoinObjectsIDs"):
            words += ["join"] + [object_label[o] for o in obj["JoinObjectsIDs"]]
        if obj.get("Flip"):
            words.append("flip")
        if obj.get("Path") != f"Objects/{obj['Name']}.png":
            words += ["path", obj.get("Path", "")]
        out.append(" ".join(words))

    if len(layers) > 2:
        out.append("")
        for layer in layers[2:]:
            out.append("layer " + json.dumps(layer, ensure_ascii=False, separators=(", ", ": ")))
    ids = [f"# The ids of Level{number:02d}/Level.txt as it was made by hand, by label."]
    ids += [f"object {object_label[i]} {i}" for i in objects]
    ids += [f"point {point_label[p['ID']]} {p['ID']}" for p in graph["Points"]]
    ids += [f"joint {point_label[j['Point1ID']]} {point_label[j['Point2ID']]} {j['ID']}" for j in graph["Joints"]]
    return "\n".join(out) + "\n", "\n".join(ids) + "\n"


def canonical(text):
    """A level file with its ids replaced by their place in the file, for comparing two files
    that differ only in the ids they were given. Object and point ids are separate name spaces
    (a hand-made file may give an object the id of a point)."""
    level = json.loads(text)
    layers = level["LayerContainer"]["Layers"]
    objects = layers[0]["LayerObjectContainer"]["Objects"]
    graph = layers[1]["PathGraph"]
    object_name = {object_id: f"object{i}" for i, object_id in enumerate(objects)}
    point_name = {p["ID"]: f"point{i}" for i, p in enumerate(graph["Points"])}

    def points(ids):
        return [point_name.get(i, "unknown " + i) for i in ids]

    renamed = {}
    for object_id, obj in objects.items():
        obj = dict(obj)
        for member in ("PointIDs", "SpecialPointsID"):
            obj[member] = points(obj.get(member, []))
        obj["JoinObjectsIDs"] = [object_name.get(i, "unknown " + i) for i in obj.get("JoinObjectsIDs", [])]
        renamed[object_name[object_id]] = obj
    layers[0]["LayerObjectContainer"]["Objects"] = renamed
    for index, point in enumerate(graph["Points"]):
        point["ID"] = f"point{index}"
    for index, joint in enumerate(graph["Joints"]):
        joint["ID"] = f"joint{index}"
        joint["Point1ID"], joint["Point2ID"] = points([joint["Point1ID"], joint["Point2ID"]])
    return json.dumps(level)
