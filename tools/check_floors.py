#!/usr/bin/env python3
"""Checks that every include of the project's own headers goes down: between the layers (engine,
game, app) and between the floors inside engine/ and game/. A folder may include its own files and
anything on a lower floor; folders that share a floor do not include each other. The files at the
top of a layer (engine/EngineComponents.cpp, game/GameComponents.cpp) are its roof and may include
every floor. Inside app/, only a platform's own folder includes that platform's files.

  tools/check_floors.py            checks the source tree, one line per upward include
  tools/check_floors.py --self-test  checks that an upward include injected into a copy of the
                                     tree in memory is caught, for each kind of rule
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LAYERS = ["engine", "game", "app"]

# Bottom first. Each floor is a set of folders of the layer.
FLOORS = {
    "engine": [
        {"math"},
        {"core"},
        {"storage", "tasks", "assets", "audio", "animation", "motion", "platform"},
        {"render"},
        {"physics"},
        {"input"},
        {"ui"},
    ],
    "game": [
        {"core"},
        {"helpers"},
        {"data"},
        {"audio"},
        {"ui"},
        {"gameplay"},
        {"demos"},
    ],
}

# Folders of app/ that only they themselves may include: one per platform.
PLATFORM_FOLDERS = {"desktop", "web"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game|app)/[^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")
ROOF = None  # a file directly in the layer's folder


def place(path):
    """(layer, folder) of a project path; folder is ROOF for a file at the layer's top."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None, None
    return parts[0], (parts[1] if len(parts) > 2 else ROOF)


def floor_of(layer, folder):
    for level, folders in enumerate(FLOORS[layer]):
        if folder in folders:
            return level
    return None


def violation(source, target):
    """Why the include of `target` from `source` goes up, or None when it goes down."""
    src_layer, src_folder = place(source)
    dst_layer, dst_folder = place(target)
    if LAYERS.index(dst_layer) > LAYERS.index(src_layer):
        return f"layer {src_layer} includes layer {dst_layer} above it"
    if dst_layer != src_layer:
        return None
    if src_layer == "app":
        if dst_folder in PLATFORM_FOLDERS and dst_folder != src_folder:
            return f"only app/{dst_folder}/ includes its platform's files (app/platform/Platform.h is the seam)"
        return None
    if src_folder == dst_folder or src_folder is ROOF:
        return None
    if dst_folder is ROOF:
        return f"{src_layer}/{src_folder} includes the top of its layer"
    src_floor, dst_floor = floor_of(src_layer, src_folder), floor_of(src_layer, dst_folder)
    if src_floor is None:
        return f"{src_layer}/{src_folder} has no floor in tools/check_floors.py"
    if dst_floor is None:
        return f"{src_layer}/{dst_folder} has no floor in tools/check_floors.py"
    if dst_floor > src_floor:
        return f"{src_layer}/{src_folder} includes {src_layer}/{dst_folder}, a floor above it"
    if dst_floor == src_floor:
        return f"{src_layer}/{src_folder} includes {src_layer}/{dst_folder} on its own floor"
    return None


def check(files):
    """files: {project path: text}. Returns the lines to report, one per upward include."""
    found = []
    for path in sorted(files):
        for number, line in enumerate(files[path].splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            why = violation(path, match.group(1))
            if why:
                found.append(f"{path}:{number}: includes {match.group(1)}: {why}")
    # Every folder must have a floor, even one whose includes are all inside itself.
    for path in sorted(files):
        layer, folder = place(path)
        if layer in FLOORS and folder is not ROOF and floor_of(layer, folder) is None:
            found.append(f"{path}: {layer}/{folder} has no floor in tools/check_floors.py")
    return list(dict.fromkeys(found))


def read_tree(root):
    files = {}
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(folder, name)
                    path = os.path.relpath(full, root).replace(os.sep, "/")
                    with open(full, encoding="utf-8") as f:
                        files[path] = f.read()
    return files


def self_test(files):
    # One upward include per rule, each into a file that exists, each to be caught.
    injections = [
        ("engine/math/Vec3.h", "engine/core/World.h"),          # a floor of the engine
        ("engine/physics/SolidBody.h", "engine/input/PointerCircle.h"),
        ("engine/storage/DataFolder.h", "engine/tasks/Task.h"),  # the same floor
        ("game/core/Enums.h", "game/ui/UIManager.h"),             # a floor of the game
        ("game/helpers/MathfHelper.h", "game/gameplay/Player.h"),
        ("engine/core/World.h", "game/core/GameManager.h"),       # a layer
        ("game/core/Const.h", "app/GameSession.h"),
        ("engine/core/Log.h", "engine/EngineComponents.h"),       # the roof
        ("app/window/GameWindow.cpp", "app/desktop/GlfwWindow.h"),  # the platform seam
    ]
    failures = []
    for source, target in injections:
        if source not in files:
            failures.append(f"self-test: {source} is gone; pick another file for this case")
            continue
        copy = dict(files)
        copy[source] = f'#include "{target}"\n' + files[source]
        caught = [line for line in check(copy) if line.startswith(f"{source}:1:")]
        if not caught:
            failures.append(f"self-test: {source} including {target} was not caught")
    return failures


def main(argv):
    files = read_tree(ROOT)
    if "--self-test" in argv:
        failures = self_test(files)
        for line in failures:
            print(line)
        print(f"{9 - len(failures)} passed, {len(failures)} failed")
        return 1 if failures else 0
    found = check(files)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} upward include(s); the floors are listed at the top of tools/check_floors.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
