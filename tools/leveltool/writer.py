"""Turns a checked level source into the level file the game reads (Level.txt)."""

import json
import uuid

# Ids are GUIDs made from the level number and the label, so rebuilding a source gives the same file.
ID_SPACE = uuid.UUID("6f1c0d2e-0b7a-4c55-9a4e-3d1f2b8c7e90")
MODULE = "Clearway"


def make_id(number, kind, label):
    return str(uuid.uuid5(ID_SPACE, f"level{number:02d}/{kind}/{label}"))


def _point2(x, y):
    return {"x": float(x), "y": float(y)}


def _layer(type_name, layer_type, name):
    return {"$type": f"{type_name}, {MODULE}", "LayerType": layer_type, "Position": {"X": 0, "Y": 0}, "Name": name}


def level_json(source):
    """The level record as ordered JSON data. Ids come from the source's id list where it has
    one (a level made by hand keeps the ids that tests and saves may name), else from the labels."""
    number = source.number
    given = source.ids
    point_id = {p.label: given.get(("point", p.label)) or make_id(number, "point", p.label) for p in source.points}
    object_id = {o.label: given.get(("object", o.label)) or make_id(number, "object", o.label) for o in source.objects}

    def joint_id(index, joint):
        return given.get(("joint", joint.a, joint.b)) or make_id(number, "joint", f"{index}:{joint.a}-{joint.b}")

    objects = {}
    for obj in source.objects:
        objects[object_id[obj.label]] = {
            "Name": obj.name,
            "PointIDs": [point_id[p] for p in obj.links],
            "Position": _point2(obj.x, obj.y),
            "Path": obj.picture_path,
            "Flip": obj.flip,
            "SpecialPointsID": [point_id[p] for p in obj.special],
            "JoinObjectsIDs": [object_id[o] for o in obj.join],
        }
    object_layer = _layer("ObjectLayer", 2, "Objects")
    object_layer["LayerObjectContainer"] = {"Objects": objects}

    path_layer = _layer("PathLayer", 3, "Paths")
    path_layer["PathGraph"] = {
        "Points": [{"ID": point_id[p.label], "Position": _point2(p.x, p.y)} for p in source.points],
        "Joints": [
            {"ID": joint_id(index, j), "Point1ID": point_id[j.a], "Point2ID": point_id[j.b]}
            for index, j in enumerate(source.joints)
        ],
    }

    def task(slot):
        if slot >= len(source.tasks) or source.tasks[slot] is None:
            return None
        return {"Key": source.tasks[slot].key, "Value": source.tasks[slot].value}

    time3, time2, time1 = source.stars
    level = {
        "LayerContainer": {"Layers": [object_layer, path_layer] + list(source.layers)},
        "TotalTime": float(source.total),
        "Time3": float(time3),
        "Time2": float(time2),
        "Time1": float(time1),
    }
    # Slots after the last task line are left out of the file, which reads as no task.
    for slot in range(len(source.tasks)):
        level[f"Task{slot + 1}"] = task(slot)
    level.update({
        "MaxUpgradeValues": dict(source.upgrades),
        "StartFood": source.start["food"],
        "StartGold": source.start["gold"],
        "StartStone": source.start["stone"],
        "StartWood": source.start["wood"],
        "ResourceBonus": "resource" in source.bonuses,
        "SpeedBonus": "speed" in source.bonuses,
        "WorkerBonus": "worker" in source.bonuses,
        "WorkBonus": "work" in source.bonuses,
    })
    return level


def level_text(source):
    return json.dumps(level_json(source), indent=2, ensure_ascii=False) + "\n"
