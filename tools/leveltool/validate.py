"""Checks a parsed level source against the game's rules; every refusal names a source line."""

from collections import deque

from catalog import CAMPS, NEEDS_JOIN, PRODUCTION, TAKE_KEYS, home_of


def _check_references(source, catalog):
    for obj in source.objects:
        if home_of(obj.name) is None and catalog.template(obj.name) is None:
            raise source.error(obj.line, f"unknown object kind '{obj.name}' "
                                         f"(no template assets/Objects/{obj.name.lower()}.json)")
        for label in obj.links + obj.special:
            if source.point(label) is None:
                raise source.error(obj.line, f"object '{obj.label}' names the point '{label}', which is not defined")
        for label in obj.join:
            if source.obj(label) is None:
                raise source.error(obj.line, f"object '{obj.label}' joins '{label}', which is no object of the level")
    for joint in source.joints:
        for label in (joint.a, joint.b):
            if source.point(label) is None:
                raise source.error(joint.line, f"road names the point '{label}', which is not defined")
        if joint.a == joint.b:
            raise source.error(joint.line, f"road joins the point '{joint.a}' to itself")
    touched = {j.a for j in source.joints} | {j.b for j in source.joints}
    for obj in source.objects:
        touched.update(obj.links)
        touched.update(obj.special)
    for point in source.points:
        if point.label not in touched:
            raise source.error(point.line, f"point '{point.label}' is dangling: no road and no object uses it")


def _check_objects(source, catalog):
    camps = [o for o in source.objects if o.name.lower() in CAMPS]
    if len(camps) != 1:
        line = camps[1].line if len(camps) > 1 else source.lines.get("level", 1)
        raise source.error(line, f"a level has exactly one camp ({', '.join(CAMPS)}), this one has {len(camps)}")
    if not any(home_of(o.name) == "jason" for o in source.objects):
        raise source.error(source.lines.get("level", 1), "the level has no Jason home: nobody would play it")
    for obj in source.objects:
        home = home_of(obj.name)
        if home is not None:
            if not obj.special:
                raise source.error(obj.line, f"the {home} home '{obj.label}' needs a special point to stand on")
            continue
        template = catalog.template(obj.name)
        if not obj.links:
            raise source.error(obj.line, f"object '{obj.label}' links to no point: nobody can reach it")
        kind = next((t for t in NEEDS_JOIN if template.has(t)), None)
        if kind is not None and not obj.join:
            raise source.error(obj.line, f"object '{obj.label}' ({kind}) must join another object ('join LABEL')")


def _check_times(source):
    time3, time2, time1 = source.stars
    line = source.stars_line or source.lines.get("level", 1)
    if not 0 < time3 <= time2 <= time1:
        raise source.error(line, "the star limits must rise: 0 < 3-star <= 2-star <= 1-star")
    if source.total < time1:
        raise source.error(source.lines.get("time", line), "the time bar is shorter than the 1-star limit")


def _graph(source):
    """Adjacency over point labels and object labels (an object's node joins its points)."""
    edges = {p.label: set() for p in source.points}
    for joint in source.joints:
        edges[joint.a].add(joint.b)
        edges[joint.b].add(joint.a)
    for obj in source.objects:
        node = ("obj", obj.label)
        edges[node] = set(obj.links)
        for label in obj.links:
            edges[label].add(node)
    # The two portals of a pair are one step apart once built: a pair is two of one template.
    pairs = {}
    for obj in source.objects:
        if "portal" in obj.name.lower():
            pairs.setdefault(obj.name.lower(), []).append(("obj", obj.label))
    for nodes in pairs.values():
        for node in nodes:
            edges[node].update(other for other in nodes if other != node)
    return edges


def reachable_from_camp(source):
    """Object labels a character can reach from the camp, when every obstacle on the way is
    cleared (a character works at an object from one of its points and may then pass it)."""
    camp = next(o for o in source.objects if o.name.lower() in CAMPS)
    edges = _graph(source)
    start = ("obj", camp.label)
    seen = {start}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        for other in edges.get(node, ()):
            if other not in seen:
                seen.add(other)
                queue.append(other)
    return {node[1] for node in seen if isinstance(node, tuple)}


def _fulfillers(source, catalog, task):
    """Objects whose finished work counts for the task."""
    caps = source.upgrades
    if task.key in TAKE_KEYS:
        resource = TAKE_KEYS[task.key]
        found = []
        for obj in source.objects:
            template = catalog.template(obj.name)
            if template is None:
                continue
            keys = catalog.reachable_actions(obj.name, caps)
            kind = obj.name.lower()[:-2]
            if any(catalog.gives(k) == resource for k in keys) or (
                template.has("ProductionBuildObject") and PRODUCTION.get(kind) == resource and keys
            ):
                found.append((obj, [k for k in keys if catalog.gives(k) == resource] or keys))
        return found
    return [(o, [task.key]) for o in source.objects if task.key in catalog.reachable_actions(o.name, caps)]


def _heroes_present(needs, homes):
    return ("Jaison" not in needs or "jason" in homes) and ("Medea" not in needs or "medea" in homes)


def _check_tasks(source, catalog):
    tasks = [t for t in source.tasks if t is not None]
    if not tasks:
        raise source.error(source.lines.get("level", 1), "the level has no task: it could never end")
    reachable = reachable_from_camp(source)
    homes = {home_of(o.name) for o in source.objects}
    for task in tasks:
        if task.key not in catalog.actions and task.key not in TAKE_KEYS:
            raise source.error(task.line, f"task '{task.key}' is no action of the actions table")
        if task.key in TAKE_KEYS and source.start[TAKE_KEYS[task.key].lower()] >= task.value:
            continue
        found = _fulfillers(source, catalog, task)
        if not found:
            raise source.error(task.line, f"task '{task.key}': nothing in the level can fulfil it")
        doable = [o for o, keys in found if any(_heroes_present(catalog.needs(k), homes) for k in keys)]
        if not doable:
            who = " and ".join(sorted(catalog.needs(found[0][1][0]) - {"Worker"}))
            raise source.error(task.line, f"task '{task.key}' needs {who}, whose home the level lacks")
        if not any(o.label in reachable for o in doable):
            raise source.error(task.line, f"task '{task.key}': its target '{doable[0].label}' (line {doable[0].line}) "
                                          f"cannot be reached from the camp")


def _check_texts(source, catalog):
    for task in source.tasks:
        if task is None:
            continue
        text_key = catalog.task_text_key(task.key)
        for locale in ("en", "ru"):
            if text_key not in catalog.texts[locale] and (task.key, locale) not in source.texts:
                raise source.error(task.line, f"task '{task.key}' has no {locale} text: add 'text {task.key} {locale} ...'")
        if text_key not in catalog.icons:
            raise source.error(task.line, f"task '{task.key}' has no icon assets/Tasks_Icons/{text_key}.svg "
                                          f"(drawn by tools/assets/tasks.py)")


def validate(source, catalog):
    """Raises SourceError at the first fault."""
    _check_references(source, catalog)
    _check_objects(source, catalog)
    _check_times(source)
    _check_tasks(source, catalog)
    _check_texts(source, catalog)
