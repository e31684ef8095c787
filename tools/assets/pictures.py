"""Writes every packaged picture the generator draws, by its sprite name, under assets/."""

import awards
import characters
import frontend_pictures
import guides
import interface
import landmarks
import markers
import objects
import portals
import resources
import slots
import mechanisms
import rewards
import tasks


def all_pictures():
    pictures = {}
    for module in (objects, characters, markers, resources, tasks, interface, mechanisms, awards, landmarks,
                   portals, rewards, frontend_pictures, slots, guides):
        for name, draw in module.PICTURES.items():
            if name in pictures:
                raise ValueError(f"picture {name} drawn twice")
            pictures[name] = draw
    return pictures


def write(root):
    written = []
    for name, draw in sorted(all_pictures().items()):
        target = root / "assets" / f"{name}.svg"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(draw())
        written.append(target)
    return written
