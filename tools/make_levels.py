#!/usr/bin/env python3
"""Writes the game's content under assets/: the game scene, the handle and toast templates, the
materials, clips and pictures, and one template and one Level record per level.

Every level carries the same humanoid rig twice: the player's pose (the start pose) and the target
pose. The target differs from the start only by joint turns about the view axis, so the target is
always reachable by the same bones, and the markers on the chain ends pair up by name. The rig lies
in its level's plane z = 0 (the level stands at STAGE_Z) facing the camera, which looks along +z;
handles move in that plane too.

Run from anywhere: python3 tools/make_levels.py [--check]. --check compares instead of writing and
exits 1 when a file would change, so a stale commit is caught.
"""

import json
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

# The bar shows K / D, where D is the summed marker distance; 80 % then needs D <= 1.25 K. K is
# 100 - percentComplete, one value for the whole scene.
BAR_K = 0.288
PERCENT_COMPLETE = round(100.0 - BAR_K, 4)
FINISH_DISTANCE = BAR_K / 0.8
# A ring turns green when its end is within this part of FINISH_DISTANCE: a fingertip's aim (20 px
# at 540x960, about 0.077 m) lands inside it about half the time, and six green rings still finish.
RING_SHARE = 0.15
# How far (metres) a placed end may lag behind its handle before the handle goes back onto it: the
# solver's ten passes leave a nearly straight leg a few millimetres short while the hips squat over
# it, and at a slack of that size the handle would creep after the end frame by frame.
TETHER_SLACK = 0.04

HANDLE_TEMPLATE = "templates/DragHandle.json"
HANDLE_SCALE = 0.2
# The win sequence's scene references on the player (the bloom volume and the outlined body).
WIN_REFERENCES = True
IGNORE_RAYCAST = 2

# ---- the rig ---------------------------------------------------------------------------------
# name, parent, local offset from the parent (x, y) in metres. The start pose has no joint turned.
JOINTS = [
    ("Hips", None, (0.0, 1.0)),
    ("Spine", "Hips", (0.0, 0.15)),
    ("Chest", "Spine", (0.0, 0.2)),
    ("Neck", "Chest", (0.0, 0.2)),
    ("Head", "Neck", (0.0, 0.15)),
]
for side, s in (("Left", 1.0), ("Right", -1.0)):
    JOINTS += [
        (side + "Shoulder", "Chest", (0.12 * s, 0.12)),
        (side + "UpperArm", side + "Shoulder", (0.1 * s, 0.0)),
        (side + "LowerArm", side + "UpperArm", (0.06 * s, -0.27)),
        (side + "Hand", side + "LowerArm", (0.04 * s, -0.25)),
        (side + "UpperLeg", "Hips", (0.1 * s, -0.05)),
        (side + "LowerLeg", side + "UpperLeg", (0.0, -0.43)),
        (side + "Foot", side + "LowerLeg", (0.0, -0.44)),
    ]


def bend_rest_pose(joints):
    """A straight chain pushed along its own axis cannot fold, so the rest pose bends a little where a
    body bends: knees and elbows outwards (as their poles), the spine to one side, and the helper knee
    of the hips chain. Every end keeps its straight-rest place."""
    shifts = {"Chest": (0.022, 0.0), "Neck": (-0.022, 0.0)}
    for side, s in (("Left", 1.0), ("Right", -1.0)):
        shifts[side + "LowerLeg"] = (0.035 * s, 0.0)
        shifts[side + "Foot"] = (-0.035 * s, 0.0)
        shifts[side + "LowerArm"] = (0.018 * s, 0.0)
        shifts[side + "Hand"] = (-0.018 * s, 0.0)
    return [(name, parent, (offset[0] + shifts.get(name, (0.0, 0.0))[0], offset[1] + shifts.get(name, (0.0, 0.0))[1]))
            for name, parent, offset in joints]


JOINTS = bend_rest_pose(JOINTS)
PARENT = {name: parent for name, parent, _ in JOINTS}
OFFSET = {name: offset for name, _, offset in JOINTS}
CHILDREN = {name: [n for n, p, _ in JOINTS if p == name] for name, _, _ in JOINTS}

# Where each chain's marker sits: the chain ends, and the hips.
MARKED = ["Hips", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"]
# Solvers in limb mode: end joint -> segments.
LIMB_SOLVERS = {"Head": 3, "LeftHand": 2, "RightHand": 2, "LeftFoot": 2, "RightFoot": 2}
# Bend hints in the rig's plane, offsets from the joint they hang under: elbows and knees bend outwards.
POLES = {
    "LeftHand": ("LeftElbowPole", "Chest", (0.9, -0.6)),
    "RightHand": ("RightElbowPole", "Chest", (-0.9, -0.6)),
    "LeftFoot": ("LeftKneePole", "Hips", (0.7, -0.45)),
    "RightFoot": ("RightKneePole", "Hips", (-0.7, -0.45)),
}
# Bend limits per solver, bone by bone from the chain's first: each bone's turn (degrees, about the
# view axis) against the bone before, from the start pose, as a body bends. Shoulders and hips keep
# the limbs off the torso, elbows and knees bend one way only (the side of their poles), the spine
# and the neck a little.
BEND_LIMITS = {
    "Head": [(-25.0, 25.0), (-25.0, 25.0), (-40.0, 40.0)],
    "LeftHand": [(-15.0, 170.0), (-5.0, 150.0)],
    "RightHand": [(-170.0, 15.0), (-150.0, 5.0)],
    "LeftFoot": [(-40.0, 110.0), (-150.0, 5.0)],
    "RightFoot": [(-110.0, 40.0), (-5.0, 150.0)],
}
# The hips chain: two helper joints on the ground between the feet, outside the skeleton, so that
# dragging the hips swings the body about its stance.
HIPS_ANCHOR = ("HipsAnchor", (0.0, 0.08))
# The helper knee stands off the anchor-hips line, so that the hips can be pushed down as well.
HIPS_KNEE = ("HipsKnee", (0.07, 0.54))

# Width of the character's outline in metres; the win sequence sets it to 0.
OUTLINE = 0.012

SEGMENT_RADIUS = {"Hips": 0.07, "Spine": 0.1, "Chest": 0.12, "Neck": 0.05}


def rotate(v, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def world_pose(turns, hips_offset=(0.0, 0.0)):
    """World positions (x, y) of every joint for the given local turns (degrees about z)."""
    positions, angles = {}, {}
    for name, parent, offset in JOINTS:
        if parent is None:
            positions[name] = (offset[0] + hips_offset[0], offset[1] + hips_offset[1])
            angles[name] = turns.get(name, 0.0)
            continue
        o = rotate(offset, angles[parent])
        p = positions[parent]
        positions[name] = (p[0] + o[0], p[1] + o[1])
        angles[name] = angles[parent] + turns.get(name, 0.0)
    return positions


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


# ---- levels ----------------------------------------------------------------------------------
# Each level: its name (shown on the title), what the bystander asks for, turns of joints in the
# target pose, an optional hips shift, its bystanders, the showcase camera and whether the tap
# action turns the pose. Ordered from easy to hard by the number of chain ends to move: two for the
# first levels, six (the hips included) for the last ones.
# The ends may be placed in any order, so each target lies where its chain reaches it, within the
# bend limits and short of full stretch, from every place the other chains can move the chain's
# root to: a hand from its shoulder at the start and after the head has bent the chest (and the
# hips have moved), a foot from both places of the hips. A drop its chain cannot reach falls short,
# and an end that a later drag takes out of reach is let go. In the six-end levels the head keeps its
# start shape over the moved hips: a head target reachable from both places of the hips would need
# the spine to fold further than it may.

def bystanders(left_first, both):
    # Behind the stage's plane and near the middle, so that they stand whole in a narrow phone's view
    # (412 x 915) as in a wide one.
    one = (-0.74, 0.0, 4.0) if left_first else (0.74, 0.0, 4.0)
    two = (0.78, 0.0, 4.6) if left_first else (-0.78, 0.0, 4.6)
    return [("Npc1", one, False)] + ([("Npc2", two, True)] if both else [])


# The win camera stands this far in front of the stage, far enough for the widest pose to fit beside
# the completion screen's band, slightly to one side and above, looking back at the pose's middle.
SHOWCASE_DISTANCE = 12.5
SHOWCASE_SIDE = 0.8
SHOWCASE_PITCH = 6.0
# The point looked at: above the hips, so that the pose sits below the completion band.
SHOWCASE_AIM_Y = 1.3


def showcase(side):
    """The win camera relative to the stage: its place and its Euler angles."""
    yaw = math.degrees(math.atan2(SHOWCASE_SIDE, SHOWCASE_DISTANCE))
    height = SHOWCASE_AIM_Y + SHOWCASE_DISTANCE * math.tan(math.radians(SHOWCASE_PITCH))
    return {"cameraMove": (SHOWCASE_SIDE * side, round(height, 3), -SHOWCASE_DISTANCE),
            "cameraRotation": (SHOWCASE_PITCH, round(-yaw * side, 3), 0.0)}


def level(title, talk, turns, hips=None, left_first=False, both=False, rotate=False):
    entry = {"title": title, "talk": talk, "turns": turns, "npcs": bystanders(left_first, both), "rotate": rotate}
    if hips:
        entry["hips"] = hips
    entry.update(showcase(-1.0 if left_first else 1.0))
    return entry


LEVELS = [
    # Two ends.
    level("Hands up", "Hands up, high!", {"LeftUpperArm": 160.0, "RightUpperArm": -160.0}),
    level("Strong", "Show your muscles!", {"LeftUpperArm": 85.0, "LeftLowerArm": 95.0, "RightUpperArm": -85.0,
                                           "RightLowerArm": -95.0}, left_first=True),
    level("Point", "Point at the sky!", {"LeftUpperArm": 135.0, "RightUpperArm": -35.0, "RightLowerArm": -110.0},
          both=True, rotate=True),
    # Three ends.
    level("Wave", "Give us a wave!", {"LeftUpperArm": 150.0, "LeftLowerArm": 25.0, "RightUpperArm": -70.0,
                                      "RightLowerArm": -40.0, "LeftUpperLeg": 28.0}),
    level("Lean", "Lean over a little!", {"Spine": 24.0, "Chest": 24.0, "Neck": 25.0, "LeftUpperArm": 30.0,
                                          "RightUpperArm": -95.0},
          left_first=True),
    level("Cheer", "Cheer for the team!", {"LeftUpperArm": 145.0, "LeftLowerArm": 20.0, "RightUpperArm": -145.0,
                                           "RightLowerArm": -20.0, "RightUpperLeg": -35.0}, both=True),
    # Four ends.
    level("Star", "Be a star!", {"LeftUpperArm": 125.0, "RightUpperArm": -125.0, "LeftUpperLeg": 30.0,
                                 "RightUpperLeg": -30.0}, left_first=True, both=True, rotate=True),
    level("Kick", "Kick the ball!", {"Spine": -24.0, "Chest": -24.0, "Neck": -20.0, "LeftUpperLeg": 75.0, "LeftLowerLeg": -35.0,
                                     "RightUpperArm": -62.2, "RightLowerArm": -99.6, "LeftUpperArm": 95.0}),
    level("Flamingo", "Stand like a flamingo!", {"LeftUpperLeg": 55.0, "LeftLowerLeg": -115.0, "LeftUpperArm": 100.0,
                                                 "RightUpperArm": -100.0, "RightUpperLeg": -30.0},
          left_first=True),
    # Five ends.
    level("Dance", "Dance with us!", {"Spine": 24.0, "Chest": 24.0, "Neck": 25.0, "LeftUpperArm": 49.4, "LeftLowerArm": 62.4,
                                      "RightUpperArm": -72.7, "RightLowerArm": -111.0, "LeftUpperLeg": 35.0,
                                      "RightUpperLeg": -32.0},
          both=True),
    level("Archer", "Draw the bow!", {"Spine": -24.0, "Chest": -24.0, "Neck": -25.0, "LeftUpperArm": 110.0, "RightUpperArm": -60.0,
                                      "RightLowerArm": -120.0, "LeftUpperLeg": 30.0, "RightUpperLeg": -30.0},
          left_first=True),
    level("Skier", "Ski down the hill!", {"Spine": 24.0, "Chest": 24.0, "Neck": 20.0, "LeftUpperArm": 40.0, "RightUpperArm": -95.0,
                                          "LeftUpperLeg": 34.0, "LeftLowerLeg": -12.0, "RightUpperLeg": 36.0,
                                          "RightLowerLeg": -14.0}, rotate=True),
    # Six ends: the hips move too.
    level("Side step", "Step to the side!", {"LeftUpperArm": 148.9, "LeftLowerArm": 76.9, "RightUpperArm": -119.1,
                                             "RightLowerArm": -59.5, "LeftUpperLeg": 44.5, "LeftLowerLeg": -83.9,
                                             "RightUpperLeg": -45.4, "RightLowerLeg": 83.8},
          hips=(0.38, -0.1), left_first=True, both=True, rotate=True),
    level("Squat", "Down into a squat!", {"LeftUpperLeg": 94.0, "LeftLowerLeg": -99.4, "RightUpperLeg": -94.0,
                                          "RightLowerLeg": 99.4, "LeftUpperArm": 72.7, "LeftLowerArm": 63.5,
                                          "RightUpperArm": -72.7, "RightLowerArm": -63.5}, hips=(0.0, -0.38)),
    level("Disco", "Strike a disco pose!", {"LeftUpperArm": 120.7, "LeftLowerArm": 66.7, "RightUpperArm": -80.5,
                                            "RightLowerArm": -139.4, "LeftUpperLeg": 68.6, "LeftLowerLeg": -30.1,
                                            "RightUpperLeg": -62.1, "RightLowerLeg": 93.0},
          hips=(-0.36, -0.12), left_first=True, both=True),
]


def check_level(index, level):
    """The level's puzzle must be a real one: at least two chain ends to move, each far enough that
    leaving it out keeps the bar below 80 %, a start below 50 %, and every end inside the view."""
    start = world_pose({})
    target = world_pose(level["turns"], level.get("hips", (0.0, 0.0)))
    moved = [m for m in MARKED if distance(start[m], target[m]) > 1e-6]
    total = sum(distance(start[m], target[m]) for m in MARKED)
    problems = []
    if len(moved) < 2:
        problems.append("needs at least two ends moved, has %d" % len(moved))
    for m in moved:
        if distance(start[m], target[m]) <= FINISH_DISTANCE:
            problems.append("%s moves only %.3f" % (m, distance(start[m], target[m])))
    if BAR_K / total >= 0.5:
        problems.append("starts at %.0f %%" % (100 * BAR_K / total))
    for m in MARKED:
        x, y = target[m]
        if abs(x) > 0.95 or y < -0.4 or y > 2.4:
            problems.append("%s ends outside the view at (%.2f, %.2f)" % (m, x, y))
    if problems:
        raise SystemExit("level %d (%s): %s" % (index + 1, level["title"], "; ".join(problems)))
    return total


# ---- writing helpers -------------------------------------------------------------------------

def node(name, components=(), children=(), position=None, rotation=None, scale=None, active=True, layer=None, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if tag is not None:
        n["tag"] = tag
    if position is not None:
        n["position"] = [round(v, 5) for v in position]
    if rotation is not None:
        n["rotation"] = [round(v, 5) for v in rotation]
    if scale is not None:
        n["scale"] = [round(v, 5) for v in scale]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def mesh(name, primitive, material, position, scale, rotation=None):
    return node(name, [comp("MeshVisual", primitive=primitive, material=material)], position=position,
                rotation=rotation, scale=scale)


# ---- the rig as nodes ------------------------------------------------------------------------

def segment_part(joint, child):
    """A capsule from the joint to its child, in the joint's frame."""
    ox, oy = OFFSET[child]
    length = math.hypot(ox, oy)
    angle = math.degrees(math.atan2(ox, oy))  # capsules stand along +y
    radius = SEGMENT_RADIUS.get(joint, 0.045)
    return (child + "Bone", "Capsule", (ox / 2, oy / 2, 0.0), (radius * 2, length / 2 + radius, radius * 2), -angle)


def body_parts(joint):
    """The shapes a joint carries: name, primitive, position, scale and turn about z (None: unturned)
    in its frame."""
    parts = []
    if joint == "Head":
        parts.append(("HeadBall", "Sphere", (0.0, 0.1, 0.0), (0.22, 0.24, 0.22), None))
    if joint == "Chest":
        parts.append(("Torso", "Capsule", (0.0, -0.1, 0.0), (0.3, 0.28, 0.18), None))
    parts += [segment_part(joint, child) for child in CHILDREN[joint] if not child.endswith("Shoulder")]
    return parts


def skeleton_nodes(prefix, turns, with_solvers):
    """The joints under Hips with markers and, for the player's pose, solvers and poles. `prefix` is
    the pose object's path inside the level template. The target's ghost draws every part on its
    own; the player's parts are one skinned mesh (body_node)."""

    def build(name):
        ox, oy = OFFSET[name]
        children = []
        components = []
        for child in CHILDREN[name]:
            children.append(build(child))
        if name in MARKED:
            guide = [] if with_solvers else [guide_dot(name)]
            children.insert(0, node("Marker" + name, [comp("CollidableSphere", radius=0.05, trigger=True)], guide))
        if not with_solvers:
            for part, primitive, position, scale, turn in body_parts(name):
                children.append(mesh(part, primitive, "materials/Ghost.json", position, scale,
                                     rotation=None if turn is None else (0.0, 0.0, turn)))
        if with_solvers:
            for end, (pole_name, holder, offset) in POLES.items():
                if holder == name:
                    children.append(node(pole_name, position=(offset[0], offset[1], 0.0)))
            if name in LIMB_SOLVERS:
                fields = {"chainBones": LIMB_SOLVERS[name], "dragControlPrefab": HANDLE_TEMPLATE}
                if name in POLES:
                    pole_name, holder, _ = POLES[name]
                    fields["pole"] = path_of(prefix, holder) + "/" + pole_name
                if name in BEND_LIMITS:
                    fields["bendLimits"] = [{"min": lo, "max": hi} for lo, hi in BEND_LIMITS[name]]
                components.append(comp("InverseKinematic", **fields))
            if name == "Hips":
                components.append(comp(
                    "InverseKinematic", hips=True, updateLimbs=False, dragControlPrefab=HANDLE_TEMPLATE,
                    bones=[{"bone": prefix + "/" + HIPS_ANCHOR[0]}, {"bone": prefix + "/" + HIPS_KNEE[0]}]))
        position = (ox, oy, 0.0)
        if name == "Hips":
            position = (ox + turns.get("_hipsX", 0.0), oy + turns.get("_hipsY", 0.0), 0.0)
        turn = turns.get(name, 0.0)
        return node(name, components, children, position=position, rotation=(0.0, 0.0, turn) if turn else None)

    return build("Hips")


def path_of(prefix, joint):
    chain = []
    while joint is not None:
        chain.insert(0, joint)
        joint = PARENT[joint]
    return prefix + "/" + "/".join(chain)


def pose_node(name, prefix, turns, with_solvers):
    children = [skeleton_nodes(prefix, turns, with_solvers)]
    if with_solvers:
        children += [node(HIPS_ANCHOR[0], position=(HIPS_ANCHOR[1][0], HIPS_ANCHOR[1][1], 0.0)),
                     node(HIPS_KNEE[0], position=(HIPS_KNEE[1][0], HIPS_KNEE[1][1], 0.0)),
                     body_node(prefix)]
    return node(name, children=children)


# ---- the player's body: one skinned mesh ---------------------------------------------------------
# The same shapes the ghost draws, merged into the hips' frame of the start pose, every vertex
# bound wholly to the joint that carries its shape. One material then outlines the whole body.

BODY_MESH = "meshes/PlayerBody.glb"
BODY_MATERIAL = "materials/Body.json"
SEGMENTS, RINGS = 16, 12  # as the engine's round shapes (Mesh::ROUND_SEGMENTS, ROUND_RINGS)
# Where the pose matches the target, the body and the ghost share surfaces. The body, bent on the
# CPU, rounds differently from the ghost, so it sits this far (metres) inside: the ghost then covers
# it evenly instead of in stripes of depth fighting.
BODY_INSET = 0.001


def revolution(rings):
    """Unit-sized surface of revolution around y like the engine's: rings of (polar angle, lift)."""
    positions, normals, indices = [], [], []
    per_ring = SEGMENTS + 1
    for angle, lift in rings:
        s, c = math.sin(angle), math.cos(angle)
        for j in range(per_ring):
            azimuth = 2.0 * math.pi * j / SEGMENTS
            n = (s * math.cos(azimuth), c, s * math.sin(azimuth))
            normals.append(n)
            positions.append((n[0] * 0.5, n[1] * 0.5 + lift, n[2] * 0.5))
    last = len(rings) - 1
    for i in range(last):
        for j in range(SEGMENTS):
            a = i * per_ring + j
            d, b = a + 1, a + per_ring
            if i != 0:
                indices += [a, d, b]
            if i + 1 != last:
                indices += [d, b + 1, b]
    return positions, normals, indices


def primitive_shape(primitive):
    if primitive == "Sphere":
        return revolution([(math.pi * i / RINGS, 0.0) for i in range(RINGS + 1)])
    half = RINGS // 2  # the unit capsule: radius 0.5, height 2, so a straight middle of 1
    return revolution([(0.5 * math.pi * (side + i / half), 0.5 if side == 0 else -0.5)
                       for side in (0, 1) for i in range(half + 1)])


def rest_offsets():
    """Every joint's place in the hips' frame of the start pose, which turns no joint."""
    rest = world_pose({})
    hx, hy = rest["Hips"]
    return {name: (x - hx, y - hy) for name, (x, y) in rest.items()}


def body_mesh():
    rest = rest_offsets()
    bone = {name: i for i, (name, _, _) in enumerate(JOINTS)}
    shapes = {p: primitive_shape(p) for p in ("Capsule", "Sphere")}
    positions, normals, indices, bones = [], [], [], []
    for joint, _, _ in JOINTS:
        jx, jy = rest[joint]
        for _, primitive, (px, py, pz), (sx, sy, sz), turn in body_parts(joint):
            a = math.radians(turn or 0.0)
            c, s = math.cos(a), math.sin(a)
            first = len(positions)
            shape_positions, shape_normals, shape_indices = shapes[primitive]
            for (x, y, z), (nx, ny, nz) in zip(shape_positions, shape_normals):
                nx, ny, nz = nx / sx, ny / sy, nz / sz  # normals go through the inverse scale
                length = math.sqrt(nx * nx + ny * ny + nz * nz)
                n = ((nx * c - ny * s) / length, (nx * s + ny * c) / length, nz / length)
                x, y, z = x * sx, y * sy, z * sz
                positions.append((jx + px + x * c - y * s - BODY_INSET * n[0],
                                  jy + py + x * s + y * c - BODY_INSET * n[1], pz + z - BODY_INSET * n[2]))
                normals.append(n)
            indices += [first + i for i in shape_indices]
            bones += [bone[joint]] * len(shape_positions)
    # Bind poses: from the hips' frame into each joint's, a plain shift since no joint is turned.
    bind_poses = [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -rest[n][0], -rest[n][1], 0, 1] for n, _, _ in JOINTS]
    return {"kind": "mesh", "name": "PlayerBody", "positions": positions, "normals": normals,
            "indices": indices, "bones": bones, "bindPoses": bind_poses, "rest": rest}


# ---- the body as a binary mesh file (.glb) -------------------------------------------------------
# The file's frame is right-handed: the engine's z is mirrored on the way out (and back on reading),
# which also turns the triangles' winding round.

GLB_MAGIC, GLB_JSON, GLB_BIN = 0x46546C67, 0x4E4F534A, 0x004E4942
FLOAT, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
MIRROR = (1, 1, -1, 1)


def mirrored(v):
    return (v[0], v[1], -v[2])


def mirrored_matrix(m):
    """S m S with S = diag(1, 1, -1, 1), column-major."""
    return [m[4 * col + row] * MIRROR[row] * MIRROR[col] for col in range(4) for row in range(4)]


def padded(data, fill):
    return data + fill * (-len(data) % 4)


def glb_of(mesh):
    blob, views, accessors = bytearray(), [], []

    def add(fmt, rows, component, kind, target=None, bounds=False):
        data = b"".join(struct.pack("<" + fmt, *row) for row in rows)
        view = {"buffer": 0, "byteOffset": len(blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        views.append(view)
        blob.extend(padded(data, b"\0"))
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": len(rows), "type": kind}
        if bounds:  # the stored single-precision values, as the format asks
            stored = [struct.unpack("<" + fmt, struct.pack("<" + fmt, *row)) for row in rows]
            accessor["min"] = [min(r[i] for r in stored) for i in range(len(fmt))]
            accessor["max"] = [max(r[i] for r in stored) for i in range(len(fmt))]
        accessors.append(accessor)
        return len(accessors) - 1

    triangles = mesh["indices"]
    attributes = {
        "POSITION": add("fff", [mirrored(p) for p in mesh["positions"]], FLOAT, "VEC3", ARRAY_BUFFER, True),
        "NORMAL": add("fff", [mirrored(n) for n in mesh["normals"]], FLOAT, "VEC3", ARRAY_BUFFER),
        "JOINTS_0": add("HHHH", [(b, 0, 0, 0) for b in mesh["bones"]], UNSIGNED_SHORT, "VEC4", ARRAY_BUFFER),
        "WEIGHTS_0": add("ffff", [(1, 0, 0, 0) for _ in mesh["bones"]], FLOAT, "VEC4", ARRAY_BUFFER),
    }
    indices = add("III", [(triangles[t], triangles[t + 2], triangles[t + 1]) for t in range(0, len(triangles), 3)],
                  UNSIGNED_INT, "SCALAR", ELEMENT_ARRAY_BUFFER)
    accessors[indices]["count"] = len(triangles)
    inverse_binds = add("f" * 16, [mirrored_matrix(m) for m in mesh["bindPoses"]], FLOAT, "MAT4")

    rest, names = mesh["rest"], [name for name, _, _ in JOINTS]
    nodes = []
    for name, parent, _ in JOINTS:
        x, y = rest[name][0] - rest[parent or name][0], rest[name][1] - rest[parent or name][1]
        joint = {"name": name, "translation": [x, y, 0.0]}
        children = [names.index(child) for child, up, _ in JOINTS if up == name]
        if children:
            joint["children"] = children
        nodes.append(joint)
    nodes.append({"name": mesh["name"], "mesh": 0, "skin": 0})
    document = {
        "asset": {"version": "2.0", "generator": "tools/make_levels.py"},
        "scene": 0, "scenes": [{"nodes": [0, len(nodes) - 1]}], "nodes": nodes,
        "meshes": [{"name": mesh["name"], "primitives": [{"attributes": attributes, "indices": indices, "mode": 4}]}],
        "skins": [{"joints": list(range(len(JOINTS))), "inverseBindMatrices": inverse_binds, "skeleton": 0}],
        "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(blob)}],
    }
    text = padded(json.dumps(document, separators=(",", ":")).encode(), b" ")
    chunks = struct.pack("<II", len(text), GLB_JSON) + text + struct.pack("<II", len(blob), GLB_BIN) + bytes(blob)
    return struct.pack("<III", GLB_MAGIC, 2, 12 + len(chunks)) + chunks


def body_node(prefix):
    """The player's body, placed at the hips' rest place so that its own frame is the mesh's."""
    hx, hy = world_pose({})["Hips"]
    return node("Body", [comp("SkinnedMeshVisual", mesh=BODY_MESH, material=BODY_MATERIAL,
                              bones=[path_of(prefix, name) for name, _, _ in JOINTS],
                              rootBone=path_of(prefix, "Hips"))], position=(hx, hy, 0.0))


def bystander(name, position, stays, asks):
    """A capsule body with arms, a head with a face (it faces the camera: the bystander is turned
    half round), and its talk indicator. The one who asks can be tapped to bring the request back."""
    dark = "materials/NpcFace.json"
    body_parts = [comp("MeshVisual", primitive="Capsule", material="materials/Npc.json")]
    if asks:
        body_parts += [comp("PointerCircle", radius=0.55), comp("RequestSpeaker", bubble="RequestCanvas")]
    body = node("NpcBody", body_parts, position=(0.0, 0.75, 0.0), scale=(0.36, 0.7, 0.3))
    arms = [node("NpcArm" + side, [comp("MeshVisual", primitive="Capsule", material="materials/Npc.json")],
                 position=(0.22 * s, 1.12, 0.0), rotation=(0.0, 0.0, 12.0 * s), scale=(0.09, 0.3, 0.09))
            for side, s in (("L", 1.0), ("R", -1.0))]
    # In the head's own units (a sphere 1 across): on its front, which the half turn shows the camera.
    face = [mesh("NpcEye" + side, "Sphere", dark, (0.19 * s, 0.08, 0.43), (0.14, 0.18, 0.1)) for side, s in (("L", 1.0), ("R", -1.0))]
    face.append(mesh("NpcMouth", "Capsule", dark, (0.0, -0.17, 0.44), (0.07, 0.13, 0.06), rotation=(0.0, 0.0, 90.0)))
    head = node("NpcHead", [comp("MeshVisual", primitive="Sphere", material="materials/Npc.json")], face,
                position=(0.0, 1.6, 0.0), scale=(0.26, 0.28, 0.26))
    # Shown from the start, through the talk, until the round starts.
    bubble = node(name + "Talk", [comp("MeshVisual", primitive="Quad", material="materials/Bubble.json")],
                  position=(0.0, 2.05, 0.0), rotation=(0.0, 180.0, 0.0), scale=(0.4, 0.25, 1.0))
    return node(name, [
        comp("CollidableSphere", radius=0.45, center=[0.0, 1.0, 0.0]),
        comp("AnimationController", parameters=[{"name": "State", "value": 0}], states=[
            {"name": "Idle", "clip": "clips/NpcIdle.json", "parameter": "State", "value": 0},
            {"name": "Talk", "clip": "clips/NpcTalk.json", "parameter": "State", "value": 1},
            {"name": "Walk", "clip": "clips/NpcWalk.json", "parameter": "State", "value": 2},
            {"name": "React", "clip": "clips/NpcReact.json", "parameter": "State", "value": 3},
        ]),
        comp("Npc", animator=name, areaStartMove="NpcStartArea", moveSpeed=7.0, move=stays),
        comp("NpcCheer", animator=name),
    ], [body, head, bubble] + arms, position=position, rotation=(0.0, 180.0, 0.0))


def request_bubble(level, asker):
    """The request over the asking bystander for the whole round: a white bubble with a tail, placed by
    RequestBubble; a tap on the bystander tucks it down to "...", and a tap on it or on the bystander
    brings it back."""
    path = "RequestCanvas/Bubble"
    tail = node("Tail", [rect((0.5, 0.0), (0.5, 0.0), (44, 44), (0, 4)), comp("UiImage", color=[1, 1, 1, 1],
                                                                               raycastTarget=False)],
                rotation=(0.0, 0.0, 45.0))
    full = label("Request", level["talk"], (0.5, 0.5), (560, 100), font=44, color=DARK_TEXT)
    tucked = label("Tucked", "...", (0.5, 0.5), (130, 90), font=60, color=DARK_TEXT, active=False)
    # In full it takes no presses (a handle under it stays draggable); tucked, a tap brings it back.
    bubble = node("Bubble", [rect((0, 0), (0, 0), (600, 110), (0, 0), pivot=(0.5, 0.0)),
                             comp("UiImage", color=[1, 1, 1, 1], raycastTarget=False), comp("UiButton")],
                  [tail, full, tucked], active=False)
    return node("RequestCanvas", [comp("UiCanvas", referenceResolution=[1080, 1920], match="Height", sortOrder=4),
                                  comp("RequestBubble", bubble=path, tail=path + "/Tail", full=path + "/Request",
                                       tucked=path + "/Tucked", button=path, speaker=asker + "/NpcHead", lift=70)],
                [bubble], position=(0.0, 0.0, -STAGE_Z))


# The handle draws its detached icon at world z -4: the stage stands at that depth, so the small
# detached icon sits right over its chain's end, and the camera stands back by as much.
STAGE_Z = -4.0
CAMERA_Z = -12.0 + STAGE_Z


def talk_bubble(level):
    """The bubble over the stage while the bystanders talk: what they ask the player for."""
    text = label("PlayerTalkText", level["talk"], (0.5, 0.5), (700, 110), font=54, color=DARK_TEXT)
    # Interface objects keep their z: the canvas sits at the screen's depth 0, not at the stage's.
    return node("PlayerTalk", [comp("UiCanvas", referenceResolution=[1080, 1920], match="Height", sortOrder=5)], [
        node("PlayerTalkBubble", [rect((0.5, 0.5), (0.5, 0.5), (760, 150), (0, 560)),
                                  comp("UiImage", color=[1, 1, 1, 1], raycastTarget=False)], [text])],
                position=(0.0, 0.0, -STAGE_Z), active=False)


def level_template(index, level):
    turns = dict(level["turns"])
    hx, hy = level.get("hips", (0.0, 0.0))
    if hx or hy:
        turns["_hipsX"], turns["_hipsY"] = hx, hy
    player_pose = pose_node("PlayerPose", "Player/PlayerPose", {}, True)
    target_pose = pose_node("TargetPose", "Player/TargetPose", turns, False)
    npcs = [bystander(n, p, stays, i == 0) for i, (n, p, stays) in enumerate(level["npcs"])]
    talk = talk_bubble(level)
    reach = node("Vongtron", [comp("MeshVisual", primitive="Quad", material="materials/Reach.json")],
                 position=(0.0, 0.02, 0.0), rotation=(90.0, 0.0, 0.0), scale=(0.042, 0.042, 0.042), active=False)
    player_fields = {
        "stat": "Player",
        "playerPose": "Player/PlayerPose",
        "playerPoseHip": "Player/PlayerPose/Hips",
        "finalPoseHip": "Player/TargetPose/Hips",
        "uitalk": "Player/PlayerTalk",
        "vongtron": "Player/Vongtron",
        "radius": 3.0,
        "delay": 1.0,
        "speed": 0.6,
        "cameraMove": [level["cameraMove"][0], level["cameraMove"][1], level["cameraMove"][2] + STAGE_Z],
        "cameraRotation": list(level["cameraRotation"]),
        "rotate": level["rotate"],
    }
    if WIN_REFERENCES:
        player_fields["ppvolume"] = "PostProcess"
        player_fields["body"] = "Player/PlayerPose/Body"
    for i, (n, _, _) in enumerate(level["npcs"][:3]):
        player_fields["npctalk%d" % (i + 1)] = n + "/" + n + "Talk"
    player = node("Player", [
        comp("BaseStat", hp=100.0),
        comp("AnimationController", enabled=False, parameters=[{"name": "State", "value": 0}], states=[
            {"name": "Idle", "clip": "clips/PlayerIdle.json", "parameter": "State", "value": 0},
            {"name": "Action", "clip": "clips/PlayerAction.json", "parameter": "State", "value": 1},
        ]),
        comp("Player", **player_fields),
        comp("LimbDoneMarks", ringShare=RING_SHARE),
        comp("HandleTether", slack=TETHER_SLACK, standing=["LeftFoot", "RightFoot"]),
        comp("TargetGuides"),
        comp("PoseUndo"),
    ], [player_pose, target_pose, talk, reach])
    area = node("NpcStartArea", [comp("CollidableBox", size=[1.0, 1.0, 1.0], trigger=True)],
                position=(4.0, 0.5, 1.2), layer=IGNORE_RAYCAST)
    ground = mesh("Ground", "Box", "materials/Ground.json", (0.0, -0.05, 9.0), (24.0, 0.1, 40.0))
    volume = node("PostProcess", [comp("EffectVolume", isGlobal=True, weight=1.0, profile={
        "bloom": {"enabled": True, "intensity": 0.6, "threshold": 1.0, "tint": [1.0, 0.96, 0.9]}})])
    request = request_bubble(level, level["npcs"][0][0])
    return {"kind": "template", "root": node("Level%d" % (index + 1), children=[player] + npcs + [area, ground, volume, request],
                                              position=(0.0, 0.0, STAGE_Z))}


# ---- the handle, the toast, assets ------------------------------------------------------------

def handle_template():
    # The handle puts its icon 4 units towards the camera at scale 1 in its own frame, and the
    # detached icon at world scale 0.135: the root's scale sets the icon's size and nearness, and
    # keeps the detached icon the smaller one.
    icon = node("Icon", [comp("SpriteVisual", sprite="sprites/Handle.json", color=[1, 1, 1, 1], sortingOrder=10)],
                [done_ring()], position=(0.0, 0.0, -4.0))
    return {"kind": "template", "root": node("DragControl", [
        # Wider than the drawn handle: a finger takes 48 CSS px even on a 360x800 phone.
        comp("PointerCircle", radius=0.7),
        comp("DragControl", icon="Icon", icRenderer="Icon"),
    ], [icon], scale=(HANDLE_SCALE, HANDLE_SCALE, HANDLE_SCALE))}


def level_cell_template():
    """Its number, its name (or "Locked"), and its best stars; the level select colours the cell."""
    number = node("Number", [rect((0.5, 1.0), (0.5, 1.0), (240, 80), (0, -46)),
                             comp("UiLabel", text="1", fontSize=64, color=[1, 1, 1, 1], raycastTarget=False)])
    name = node("Name", [rect((0.5, 0.5), (0.5, 0.5), (250, 50), (0, -8)),
                         comp("UiLabel", text="", fontSize=36, color=[1, 1, 1, 1], raycastTarget=False)])
    stars = node("Stars", [rect((0.5, 0.0), (0.5, 0.0), (200, 60), (0, 36)),
                           comp("StarRow", stars=["Stars/Star%d" % (i + 1) for i in range(3)])],
                 star_row("Stars", 52, 10))
    return {"kind": "template", "root": node("LevelCell", [
        comp("UiRect", sizeDelta=[250, 200]),
        comp("UiImage", color=[0.12, 0.45, 0.3, 1]),
        comp("UiButton"),
    ], [number, name, stars])}


def pose_cell_template():
    """A saved pose: its name, and a button that asks before deleting it."""
    name = node("Name", [rect((0.5, 1.0), (0.5, 1.0), (240, 110), (0, -62)),
                         comp("UiLabel", text="", fontSize=36, color=[1, 1, 1, 1], raycastTarget=False)])
    remove = node("Delete", [rect((0.5, 0.0), (0.5, 0.0), (200, 64), (0, 44)),
                             comp("UiImage", color=[0.6, 0.12, 0.15, 1]), comp("UiButton")],
                  [node("DeleteText", [rect((0.5, 0.5), (0.5, 0.5), (200, 64)),
                                       comp("UiLabel", text="Delete", fontSize=34, color=[1, 1, 1, 1],
                                            raycastTarget=False)])])
    return {"kind": "template", "root": node("PoseCell", [
        comp("UiRect", sizeDelta=[250, 200]),
        comp("UiImage", color=[0.35, 0.22, 0.5, 1]),
        comp("UiButton"),
    ], [name, remove])}


def toast_template():
    label = node("Text", [comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                          comp("UiLabel", text="", fontSize=40, color=[1, 1, 1, 1], raycastTarget=False)])
    return {"kind": "template", "root": node("Toast", [
        comp("UiCanvas", referenceResolution=[1080, 1920], match="Height", sortOrder=50),
        comp("UiRect", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[800, 110]),
        comp("UiImage", color=[0.08, 0.08, 0.1, 0.85], raycastTarget=False),
    ], [label])}


def stripe_pixels(size):
    # Diagonal bands of the game's two stage colours: what the level change sweeps across the screen.
    pixels = []
    for y in range(size):
        for x in range(size):
            pixels.append("#1B1B2FFF" if ((x + y) // (size // 4)) % 2 == 0 else "#F2A65AFF")
    return pixels


def circle_pixels(size):
    pixels = []
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - c, y - c) / c
            if r <= 0.72:
                pixels.append("#FFFFFFFF")
            elif r <= 0.98:
                pixels.append("#FFFFFF90")
            else:
                pixels.append("#FFFFFF00")
    return pixels


def assets_files():
    files = {
        "textures/Handle.json": {"kind": "texture", "width": 32, "height": 32, "smooth": True,
                                 "pixels": circle_pixels(32)},
        "sprites/Handle.json": {"kind": "sprite", "texture": "textures/Handle.json", "pixelsPerUnit": 32},
        "materials/Body.json": {"kind": "material", "shader": "Toon",
                                "floats": {"_Outline": OUTLINE}, "colors": {"_Color": "#F2A65A", "_OutlineColor": "#1B1B2F"}},
        "materials/Limb.json": {"kind": "material", "shader": "Toon", "floats": {"_Outline": OUTLINE},
                                "colors": {"_Color": "#F2A65A", "_OutlineColor": "#1B1B2F"}},
        "materials/Ghost.json": ghost_material(),
        "materials/Npc.json": {"kind": "material", "shader": "Toon", "colors": {"_Color": "#7A8BA8"}},
        "materials/NpcFace.json": {"kind": "material", "shader": "Unlit/Color", "colors": {"_Color": "#1B1B2F"}},
        "materials/Ground.json": {"kind": "material", "shader": "Default", "colors": {"_Color": "#E8E0D0"}},
        "materials/Bubble.json": {"kind": "material", "shader": "Unlit/Color", "colors": {"_Color": "#FFFFFF"}},
        "materials/Reach.json": {"kind": "material", "shader": "Unlit/Color", "colors": {"_Color": [1.0, 0.6, 0.7, 0.5]}},
        "materials/Confetti.json": {"kind": "material", "shader": "Unlit/Color", "colors": {"_Color": "#FFFFFF"}},
        "textures/Transition.json": {"kind": "texture", "width": 32, "height": 32, "smooth": False,
                                     "pixels": stripe_pixels(32)},
        "sprites/Transition.json": {"kind": "sprite", "texture": "textures/Transition.json", "pixelsPerUnit": 32},
        # The level change's cover: the transition puts its picture in and drives _Progress to 1.1.
        "materials/Transition.json": {"kind": "material", "shader": "Transition", "floats": {"_Progress": 0.0},
                                      "colors": {"_Color": "#FFFFFF"}},
        # A bystander: idle sway, a nodding talk, a bobbing walk, a jump of surprise.
        "clips/NpcIdle.json": {"kind": "animation", "length": 2.0, "looping": True, "bones": [
            {"bone": "NpcHead", "rotations": [[0, 0, 0, 0], [1, 0, 0, 4], [2, 0, 0, 0]]}]},
        "clips/NpcTalk.json": {"kind": "animation", "length": 1.5, "looping": False, "bones": [
            {"bone": "NpcHead", "rotations": [[0, 0, 0, 0], [0.4, 12, 0, 0], [0.8, -6, 0, 0], [1.2, 10, 0, 0],
                                              [1.5, 0, 0, 0]]}]},
        "clips/NpcWalk.json": {"kind": "animation", "length": 0.6, "looping": True, "bones": [
            {"bone": "NpcBody", "positions": [[0, 0, 0.75, 0], [0.3, 0, 0.8, 0], [0.6, 0, 0.75, 0]]}]},
        # The cheer: two jumps with the arms thrown up.
        "clips/NpcReact.json": {"kind": "animation", "length": 1.2, "looping": False, "bones": [
            {"bone": "NpcBody", "positions": [[0, 0, 0.75, 0], [0.25, 0, 1.2, 0], [0.5, 0, 0.75, 0], [0.75, 0, 1.2, 0],
                                              [1.0, 0, 0.75, 0]]},
            {"bone": "NpcHead", "positions": [[0, 0, 1.6, 0], [0.25, 0, 2.05, 0], [0.5, 0, 1.6, 0], [0.75, 0, 2.05, 0],
                                              [1.0, 0, 1.6, 0]]},
            {"bone": "NpcArmL", "positions": [[0, 0.22, 1.12, 0], [0.25, 0.26, 1.75, 0], [0.5, 0.26, 1.35, 0],
                                              [0.75, 0.26, 1.75, 0], [1.0, 0.22, 1.12, 0]],
             "rotations": [[0, 0, 0, 12], [0.25, 0, 0, 160], [0.5, 0, 0, 150], [0.75, 0, 0, 160], [1.0, 0, 0, 12]]},
            {"bone": "NpcArmR", "positions": [[0, -0.22, 1.12, 0], [0.25, -0.26, 1.75, 0], [0.5, -0.26, 1.35, 0],
                                              [0.75, -0.26, 1.75, 0], [1.0, -0.22, 1.12, 0]],
             "rotations": [[0, 0, 0, -12], [0.25, 0, 0, -160], [0.5, 0, 0, -150], [0.75, 0, 0, -160],
                           [1.0, 0, 0, -12]]}]},
        # The player's controller only plays after the win (the tap action); idle poses nothing.
        "clips/PlayerIdle.json": {"kind": "animation", "length": 1.0, "looping": True, "bones": []},
        "clips/PlayerAction.json": {"kind": "animation", "length": 0.7, "looping": False, "bones": [
            {"bone": "PlayerPose", "positions": [[0, 0, 0, 0], [0.25, 0, 0.25, 0], [0.7, 0, 0, 0]]}]},
    }
    return files


# ---- the settings icons ----------------------------------------------------------------------

ICON = 96
SOUND_NAMES = ["Background", "Press", "Release", "Finish", "Win"]


def icon_pixels(inside, slashed):
    """A white picture on clear ground; `inside(x, y)` with x, y in -1..1 (y up), each pixel covered
    by 3 x 3 samples so the edges are smooth. An off icon gets a red slash across it. Drawn at about
    the largest size shown (a phone at pixel ratio 3), so it is never blown up."""
    pixels = []
    samples = [(i + 0.5) / 3 for i in range(3)]
    for row in range(ICON):  # rows from the bottom up
        for col in range(ICON):
            slash = white = 0
            for sx in samples:
                for sy in samples:
                    x = (col + sx) / ICON * 2 - 1
                    y = (row + sy) / ICON * 2 - 1
                    if slashed and abs(x - y) < 0.16 and abs(x) < 0.85:
                        slash += 1
                    elif inside(x, y):
                        white += 1
            if slash:
                a = (slash + white) / 9.0
                pixels.append("#E5484D%02X" % int(round(a * 255)))
            else:
                pixels.append("#FFFFFF%02X" % int(round(white / 9.0 * 255)))
    return pixels


def disc_pixels(size):
    """A round backing for an icon, its edge smoothed; tinted by its image."""
    pixels = []
    c = size / 2.0
    for row in range(size):
        for col in range(size):
            r = math.hypot(col + 0.5 - c, row + 0.5 - c) / c
            pixels.append("#FFFFFF%02X" % int(round(255 * min(1.0, max(0.0, (0.98 - r) * size / 2.0)))))
    return pixels


def speaker(x, y):
    box = -0.7 <= x <= -0.35 and abs(y) <= 0.25
    cone = -0.35 <= x <= 0.05 and abs(y) <= 0.25 + (x + 0.35) * 1.2
    wave = x > 0.2 and abs(math.hypot(x + 0.1, y) - 0.6) < 0.08 and abs(y) < 0.45
    return box or cone or wave


def note(x, y):
    head = math.hypot((x + 0.12) / 1.3, y + 0.52) < 0.24
    stem = 0.0 <= x <= 0.12 and -0.5 <= y <= 0.7
    flag = 0.0 <= x <= 0.5 and 0.45 <= y <= 0.7 - x * 0.3
    return head or stem or flag


def phone(x, y):
    body = abs(x) <= 0.3 and abs(y) <= 0.65 and not (abs(x) <= 0.18 and -0.45 <= y <= 0.5)
    waves = 0.45 <= abs(x) <= 0.55 and abs(y) <= 0.35 or 0.68 <= abs(x) <= 0.78 and abs(y) <= 0.2
    return body or waves


def left_hand(x, y):
    """An open hand, thumb to the right as a left hand's palm shows it."""
    palm = abs(x + 0.05) <= 0.32 and -0.6 <= y <= 0.1
    fingers = any(abs(x - fx) <= 0.07 and 0.1 <= y <= top for fx, top in ((-0.3, 0.55), (-0.12, 0.7), (0.06, 0.7), (0.22, 0.55)))
    thumb = 0.27 <= x <= 0.62 and abs(y - (-0.15 + (x - 0.27) * 0.9)) <= 0.09
    return palm or fingers or thumb


def cog(x, y):
    r = math.hypot(x, y)
    teeth = 0.62 <= r <= 0.85 and (math.degrees(math.atan2(y, x)) % 45) < 22
    return (0.3 <= r <= 0.64) or teeth


def icon_files():
    files = {}
    shapes = {"Sound": speaker, "Music": note, "Vibration": phone}
    pictures = [(name + state, shape, state == "Off") for name, shape in shapes.items() for state in ("On", "Off")]
    pictures += [("LeftHanded" + state, left_hand, state == "Off") for state in ("On", "Off")]
    pictures.append(("Settings", cog, False))
    for name, shape, slashed in pictures:
        files["textures/Icon%s.json" % name] = {"kind": "texture", "width": ICON, "height": ICON, "smooth": True,
                                                "pixels": icon_pixels(shape, slashed)}
        files["sprites/Icon%s.json" % name] = {"kind": "sprite", "texture": "textures/Icon%s.json" % name,
                                               "pixelsPerUnit": ICON}
    files["textures/Disc.json"] = {"kind": "texture", "width": 96, "height": 96, "smooth": True, "pixels": disc_pixels(96)}
    files["sprites/Disc.json"] = {"kind": "sprite", "texture": "textures/Disc.json", "pixelsPerUnit": 96}
    files["audio/Switches.json"] = {"kind": "data", "type": "AudioAsset", "fields": {
        "ui%s%s" % (name, state): "sprites/Icon%s%s.json" % (name, state)
        for name in shapes for state in ("On", "Off")}}
    for name in SOUND_NAMES:
        # The clips themselves are tools/make_sounds.py's.
        files["audio/%s.json" % name] = {"kind": "data", "type": "AudioConfig", "fields": {
            "clipSound": "sounds/%s.json" % name, "clipName": name}}
    return files


# ---- the scene -------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=(0.5, 0.5)):
    return comp("UiRect", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(position))


FULL = ((0, 0), (1, 1), (0, 0))


def label(name, text, anchor, size, position=(0, 0), font=64, color=(1, 1, 1, 1), active=True):
    return node(name, [rect(anchor, anchor, size, position),
                       comp("UiLabel", text=text, fontSize=font, color=list(color), raycastTarget=False)], active=active)


def button(name, text, anchor, size, position, color, active=True, on_press=None):
    fields = {"onPress": on_press} if on_press else {}
    return node(name, [rect(anchor, anchor, size, position), comp("UiImage", color=list(color)), comp("UiButton", **fields)],
                [label(name + "Text", text, (0.5, 0.5), size, font=56)], active=active)


def screen(name, components, children, active=False):
    return node(name, [rect(*FULL)] + components, children, active=active)


def outcome_screen(name, type_name, field, title, button_text, tint):
    panel = node(name + "Panel", [rect((0.5, 0.5), (0.5, 0.5), (860, 700), (0, 80)),
                                  comp("UiImage", color=list(tint))],
                 [label(name + "Title", title, (0.5, 0.78), (800, 140), font=84)])
    btn = button("Btn" + name, button_text, (0.5, 0.2), (560, 150), (0, 0), GO)
    return screen(name, [comp(type_name, uiType=type_name, **{field: "Canvas/%s/Btn%s" % (name, name)})], [panel, btn])


def level_grid(name, active=True):
    # Three cells a row, five rows: every level in view on a narrow phone (412 x 915 is 864 units wide).
    return node(name, [rect((0.5, 1.0), (0.5, 1.0), (810, 1120), (0, -960)),
                       comp("FlexibleGridHelper", fitType="FixedColumns", columns=3, fitX=True, fitY=False,
                            cellSize=[250, 200], spacing=[30, 30], padding=[0, 0, 0, 0])], active=active)


def delete_question():
    """Asked before a saved pose is deleted, over the whole list."""
    box = node("DeleteBox", [rect((0.5, 0.5), (0.5, 0.5), (820, 520)), comp("UiImage", color=[0.07, 0.09, 0.17, 1.0])], [
        label("TxtDeleteQuestion", "", (0.5, 1.0), (780, 200), (0, -140), font=60),
        button("BtnDeleteYes", "Delete", (0.5, 0.0), (340, 130), (-190, 110), (0.6, 0.12, 0.15, 1)),
        button("BtnDeleteNo", "Keep", (0.5, 0.0), (340, 130), (190, 110), (0.3, 0.35, 0.5, 0.9)),
    ])
    return node("DeleteQuestion", [rect(*FULL), comp("UiImage", color=[0, 0, 0, 0.55])], [box], active=False)


def level_select():
    path = "Canvas/UIPlaySgp/LevelSelect/LevelSelectPanel/"
    grey = (0.3, 0.35, 0.5, 0.9)
    panel = node("LevelSelectPanel", [rect(*FULL), comp("UiImage", color=[0.1, 0.12, 0.2, 1.0])], [
        label("LevelSelectTitle", "Levels", (0.5, 1.0), (800, 160), (0, -300), font=96),
        level_grid("LevelGrid"),
        level_grid("YoursGrid", active=False),
        label("YoursEmpty", "No poses of your own yet:\nmake one with Create", (0.5, 1.0), (860, 200), (0, -600),
              font=52, active=False),
        button("BtnLevelsBack", "Back", (0.5, 0.0), (400, 130), (-210, 200), grey),
        button("BtnYours", "Yours", (0.5, 0.0), (400, 130), (210, 200), grey),
        delete_question(),
    ], active=False)
    question = path + "DeleteQuestion/DeleteBox/"
    return node("LevelSelect", [rect(*FULL), comp("UILevelSelect", btnOpen="Canvas/UIPlaySgp/BtnLevels",
                                                   btnClose=path + "BtnLevelsBack",
                                                   panel="Canvas/UIPlaySgp/LevelSelect/LevelSelectPanel",
                                                   grid=path + "LevelGrid",
                                                   cellPrefab="templates/LevelCell.json",
                                                   btnYours=path + "BtnYours", txtHeading=path + "LevelSelectTitle",
                                                   yoursGrid=path + "YoursGrid", yoursEmpty=path + "YoursEmpty",
                                                   poseCellPrefab="templates/PoseCell.json",
                                                   confirm=path + "DeleteQuestion",
                                                   txtConfirm=question + "TxtDeleteQuestion",
                                                   btnConfirmDelete=question + "BtnDeleteYes",
                                                   btnConfirmKeep=question + "BtnDeleteNo")], [panel])


def play_code_screen():
    """"Play a code": a field for a friend's code, "Paste" and "Play" under it, "Back" at the bottom;
    high on the screen, so a phone's keyboard leaves it in view."""
    path = "Canvas/UIPlaySgp/PlayCode"
    field = node("CodeField", [rect((0.5, 1.0), (0.5, 1.0), (960, 130), (0, -620)),
                               comp("UiImage", color=[0.16, 0.18, 0.3, 1.0]), comp("UiButton"),
                               comp("UiTextField", label=path + "/PlayCodePanel/CodeField/CodeText", maxLength=64,
                                    placeholder="Type or paste a code", placeholderColor=[0.72, 0.75, 0.85, 1],
                                    visibleCharacters=34)],
                 [node("CodeText", [rect((0, 0), (1, 1), (-40, 0)),
                                    comp("UiLabel", text="", fontSize=40, alignment="Left", raycastTarget=False)])])
    panel = node("PlayCodePanel", [rect(*FULL), comp("UiImage", color=[0.1, 0.12, 0.2, 1.0])], [
        label("PlayCodeTitle", "Play a code", (0.5, 1.0), (900, 160), (0, -300), font=96),
        label("PlayCodeHint", "A friend's pose, as the code they sent", (0.5, 1.0), (960, 80), (0, -470), font=44,
              color=(0.8, 0.82, 0.9, 1)),
        field,
        label("PlayCodeMessage", "", (0.5, 1.0), (1000, 90), (0, -760), font=38, color=(1.0, 0.7, 0.45, 1)),
        button("BtnPasteCode", "Paste", (0.5, 1.0), (440, 130), (-240, -920), (0.3, 0.35, 0.5, 0.9)),
        button("BtnPlayCode", "Play", (0.5, 1.0), (440, 130), (240, -920), GO),
        button("BtnPlayCodeBack", "Back", (0.5, 0.0), (420, 130), (0, 200), (0.3, 0.35, 0.5, 0.9)),
    ], active=False)
    panel_path = path + "/PlayCodePanel"
    return node("PlayCode", [rect(*FULL), comp("UIPlayCode", btnOpen="Canvas/UIPlaySgp/BtnPlayACode",
                                                btnClose=panel_path + "/BtnPlayCodeBack", btnPlay=panel_path + "/BtnPlayCode",
                                                btnPaste=panel_path + "/BtnPasteCode", panel=panel_path,
                                                field=panel_path + "/CodeField", txtMessage=panel_path + "/PlayCodeMessage")],
                [panel])


def title_button(name, text, x):
    btn = button(name, text, (0.5, 0.0), (276, 120), (x, 120), (0.3, 0.35, 0.5, 0.9))
    btn["children"][0]["components"][1]["fields"]["fontSize"] = 46
    return btn


def pose_of_the_day_button():
    """"Pose of the day" with today's best stars beside the words."""
    path = "Canvas/UIPlaySgp/BtnPoseOfTheDay"
    btn = button("BtnPoseOfTheDay", "Pose of the day", (0.5, 0.0), (880, 120), (0, 270), (0.45, 0.3, 0.55, 0.95))
    words = btn["children"][0]
    words["components"][0]["fields"].update(sizeDelta=[560, 120], anchoredPosition=[-140, 0])
    btn["children"].append(node("DailyStars", [rect((0.5, 0.5), (0.5, 0.5), (260, 80), (270, 0)),
                                               comp("StarRow", stars=[path + "/DailyStars/Star%d" % (i + 1) for i in range(3)])],
                                star_row("DailyStars", 64, 16)))
    btn["components"].append(comp("UIPoseOfTheDay", btnPlay=path, stars=path + "/DailyStars"))
    return btn


# Colours of the interface. White text needs at least 4.5 : 1 against what is behind it, so every label
# sits on a dark panel (composited over the bright sky or ground it still is dark enough).
PANEL = (0.07, 0.09, 0.17, 0.88)
GO = (0.06, 0.4, 0.2, 1.0)
DARK_TEXT = (0.08, 0.08, 0.14, 1.0)


def dark_text(button_node):
    for child in button_node.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "UiLabel":
                c["fields"]["color"] = list(DARK_TEXT)
    return button_node


def tap_button():
    """Dark text on the pink button, and a line above it on a dark panel that says what it does."""
    # Where Finish was, above "Reset pose" with a gap.
    tap = dark_text(button("TapToHeek", "Tap!", (0.5, 0.0), (520, 150), (0, 250), (0.99, 0.6, 0.69, 1), active=False))
    tap["children"].append(node("TapToHeekHint", [rect((0.5, 1.0), (0.5, 1.0), (860, 90), (0, 75)),
                                                  comp("UiImage", color=list(PANEL), raycastTarget=False)],
                                [label("TapToHeekHintText", "Tap: strike the pose for the crowd!", (0.5, 0.5), (840, 90),
                                       font=44)]))
    return tap


def title_extras():
    """A panel behind the level's number, the pose's name under it, and one behind "Tap to play"."""
    back = node("TitlePanel", [rect((0.5, 1.0), (0.5, 1.0), (820, 330), (0, -300)),
                               comp("UiImage", color=list(PANEL), raycastTarget=False)])
    name = node("TxtLevelName", [rect((0.5, 1.0), (0.5, 1.0), (860, 110), (0, -390)),
                                 comp("UiLabel", text="", fontSize=72, color=[1.0, 0.85, 0.45, 1], raycastTarget=False),
                                 comp("LevelNameLabel", kindOfPose=True)])
    tap_back = node("TapToPlayPanel", [rect((0.5, 0.0), (0.5, 0.0), (620, 120), (0, 420)),
                                       comp("UiImage", color=list(PANEL), raycastTarget=False)])
    return [back, tap_back], name


def in_round_extras():
    """The first level's hint."""
    hint = node("Hint", [rect((0.5, 1.0), (0.5, 1.0), (980, 100), (0, -330)),
                         comp("UiImage", color=list(PANEL), raycastTarget=False), comp("FirstLevelHint")],
                [label("HintText", "Drag the circles onto the blue pose", (0.5, 0.5), (940, 90), font=46)])
    return [hint]


def completion_screen():
    """The won pose stays in view: the words sit in a band at the top, the button at the bottom."""
    name = "UIGameComplete"
    band = node("CompleteBand", [rect((0.5, 1.0), (0.5, 1.0), (840, 500), (0, -330)),
                                 comp("UiImage", color=list(PANEL), raycastTarget=False)], [
        label("CompleteTitle", "Level complete!", (0.5, 1.0), (900, 130), (0, -80), font=88),
        node("CompleteName", [rect((0.5, 1.0), (0.5, 1.0), (900, 100), (0, -190)),
                              comp("UiLabel", text="", fontSize=66, color=[1.0, 0.85, 0.45, 1], raycastTarget=False),
                              comp("LevelNameLabel")]),
        label("CompletePercent", "", (0.5, 1.0), (900, 90), (0, -290), font=56),
        node("CompleteStars", [rect((0.5, 0.0), (0.5, 0.0), (560, 150), (0, 80)),
                               comp("StarRow", stars=["Canvas/%s/CompleteBand/CompleteStars/Star%d" % (name, i + 1)
                                                      for i in range(3)])], star_row("CompleteStars", 140, 30)),
        # Below the band on a panel of its own, clear of the stars.
        node("CompleteAllDone", [rect((0.5, 0.0), (0.5, 0.0), (840, 80), (0, -50)),
                                 comp("UiImage", color=list(PANEL), raycastTarget=False)],
             [label("CompleteAllDoneText", "Next: back to the first pose", (0.5, 0.5), (840, 80), font=44)],
             active=False),
    ])
    btn = button("Btn" + name, "Next level", (0.5, 0.0), (560, 150), (0, 200), GO)
    # A pose's code (and in the page its link) to send on, above "Next level"; shown for poses only.
    share = [button("BtnCopyCode", "Copy code", (0.5, 0.0), (440, 120), (-240, 380), PANEL, active=False),
             button("BtnCopyLink", "Copy link", (0.5, 0.0), (440, 120), (240, 380), PANEL, active=False)]
    path = "Canvas/%s/CompleteBand/" % name
    finale = "Canvas/%s/Finale/FinaleBox/" % name
    # Listed after the summary, so the stars it keeps are counted.
    return screen(name, [comp(name, uiType=name, btnGameComplete="Canvas/%s/Btn%s" % (name, name)),
                         comp("CompletionSummary", txtTitle=path + "CompleteTitle", txtPercent=path + "CompletePercent",
                              allDone=path + "CompleteAllDone", stars=path + "CompleteStars"),
                         comp("UIFinale", panel="Canvas/%s/Finale" % name, txtLevels=finale + "FinaleLevels",
                              txtStars=finale + "FinaleStars", txtTime=finale + "FinaleTime",
                              btnAgain=finale + "BtnFinaleAgain", btnNext="Canvas/%s/Btn%s" % (name, name),
                              covered=["Canvas/%s/CompleteBand" % name, "Canvas/%s/Btn%s" % (name, name)],
                              confetti="Main Camera/Confetti"),
                         comp("UIPoseShare", btnCopyCode="Canvas/%s/BtnCopyCode" % name,
                              btnCopyLink="Canvas/%s/BtnCopyLink" % name)],
                  [band, btn] + share + [finale_panel()])


def finale_panel():
    """After the last level: a box of its own over the completion, with the celebration around it."""
    box = node("FinaleBox", [rect((0.5, 0.5), (0.5, 0.5), (900, 1160), (0, 40)),
                             comp("UiImage", color=[0.07, 0.09, 0.17, 1.0])], [
        label("FinaleTitle", "All levels done!", (0.5, 1.0), (860, 140), (0, -110), font=92,
              color=(1.0, 0.85, 0.45, 1)),
        label("FinaleLevels", "", (0.5, 1.0), (860, 90), (0, -250), font=56),
        node("FinaleStar", [rect((0.5, 1.0), (0.5, 1.0), (220, 220), (0, -430)),
                            comp("UiImage", sprite="sprites/Star.json", color=[1.0, 0.8, 0.2, 1], raycastTarget=False)]),
        label("FinaleStars", "", (0.5, 1.0), (860, 100), (0, -610), font=64),
        label("FinaleTime", "", (0.5, 1.0), (860, 90), (0, -720), font=52),
        label("FinaleNext", "The poses start again from the first", (0.5, 1.0), (860, 80), (0, -820), font=40,
              color=(0.8, 0.84, 0.95, 1)),
        button("BtnFinaleAgain", "Play again", (0.5, 0.0), (560, 150), (0, 150), GO),
    ])
    return node("Finale", [rect(*FULL), comp("UiImage", color=[0, 0, 0, 0.25])], [box], active=False)


# The studio's side view: a second camera beside the stage, looking at the pose's left side, drawn
# into the lower right of the screen, where the rest pose leaves the stage free and raised hands
# do not reach.
SIDE_VIEW = (0.74, 0.25, 0.24, 0.2)
SIDE_DISTANCE = 9.0


def text_field(name, placeholder, anchor, size, position, font, color, longest):
    """A field the player types into: a press focuses it (its button), its label shows the text."""
    path = "Canvas/Studio/StudioPanel/StudioTop/%s/%sText" % (name, name)
    return node(name, [rect(anchor, anchor, size, position), comp("UiImage", color=[0.14, 0.17, 0.3, 1]),
                       comp("UiButton"),
                       comp("UiTextField", label=path, maxLength=longest, placeholder=placeholder,
                            textColor=list(color), placeholderColor=[1, 1, 1, 0.65])],
                [label(name + "Text", "", (0.5, 0.5), (size[0] - 20, size[1]), font=font, color=color)])


def side_camera():
    return node("Side Camera", [comp("Camera", projection={"orthographic": False, "fieldOfView": 17.5, "nearClip": 0.1,
                                                           "farClip": 100.0, "viewport": list(SIDE_VIEW)},
                                     background="#6FA9BF")],
                position=(SIDE_DISTANCE, 1.05, STAGE_Z), rotation=(0.0, -90.0, 0.0), active=False)


def studio():
    """The studio over the stage: the name and request on top, the side view's caption, the status
    line and two rows of buttons at the bottom. "Copy code" shows once the pose is saved."""
    path = "Canvas/Studio/StudioPanel/"
    top = node("StudioTop", [rect((0.5, 1.0), (0.5, 1.0), (840, 270), (0, -300)),
                             comp("UiImage", color=list(PANEL), raycastTarget=False)], [
        label("StudioHeading", "Studio: name your pose and what they ask", (0.5, 1.0), (800, 60), (0, -40), font=36,
              color=(0.8, 0.84, 0.95, 1)),
        text_field("FldStudioName", "Name", (0.5, 1.0), (780, 90), (0, -120), 60, (1.0, 0.85, 0.45, 1), 20),
        text_field("FldStudioRequest", "What the bystander asks", (0.5, 1.0), (780, 76), (0, -218), 40,
                   (1, 1, 1, 1), 40),
    ])
    # Over the side view's viewport at any screen shape: its caption above it and a frame around it.
    x, y, w, h = SIDE_VIEW
    edges = [("Top", (0, 1), (1, 1), (12, 6)), ("Bottom", (0, 0), (1, 0), (12, 6)),
             ("Left", (0, 0), (0, 1), (6, 12)), ("Right", (1, 0), (1, 1), (6, 12))]
    side = node("StudioSide", [rect((x, y), (x + w, y + h), (0, 0))], [
        node("StudioSideCaption", [rect((0.5, 1.0), (0.5, 1.0), (240, 50), (0, 31)),
                                   comp("UiImage", color=list(PANEL), raycastTarget=False)],
             [label("StudioSideText", "From the side", (0.5, 0.5), (240, 50), font=32)]),
    ] + [node("StudioSide" + name, [rect(lo, hi, size), comp("UiImage", color=list(PANEL), raycastTarget=False)])
         for name, lo, hi, size in edges])
    status = node("StudioStatus", [rect((0.5, 0.0), (0.5, 0.0), (980, 80), (0, 330)),
                                   comp("UiImage", color=list(PANEL), raycastTarget=False)],
                  [label("TxtStudioStatus", "", (0.5, 0.5), (960, 80), font=36)])
    grey = (0.2, 0.24, 0.4, 1)
    buttons = [
        button("BtnStudioUndo", "Undo", (0.5, 0.0), (260, 110), (-280, 205), PANEL),
        button("BtnStudioReset", "Reset", (0.5, 0.0), (260, 110), (0, 205), PANEL),
        button("BtnStudioTest", "Test", (0.5, 0.0), (260, 110), (280, 205), GO),
        button("BtnStudioBack", "Back", (0.5, 0.0), (260, 110), (-280, 75), grey),
        button("BtnStudioSave", "Save", (0.5, 0.0), (260, 110), (0, 75), GO),
        button("BtnStudioCopy", "Copy code", (0.5, 0.0), (260, 110), (280, 75), GO, active=False),
    ]
    panel = node("StudioPanel", [rect(*FULL)], [top, side, status] + buttons, active=False)
    return node("Studio", [rect(*FULL), comp("PoseStudio", btnOpen="Canvas/UIPlaySgp/BtnCreate",
                                             panel="Canvas/Studio/StudioPanel", titleScreen="Canvas/UIPlaySgp",
                                             sideCamera="Side Camera", btnUndo=path + "BtnStudioUndo",
                                             btnReset=path + "BtnStudioReset", btnTest=path + "BtnStudioTest",
                                             btnSave=path + "BtnStudioSave", btnCopy=path + "BtnStudioCopy",
                                             btnBack=path + "BtnStudioBack",
                                             fldName=path + "StudioTop/FldStudioName",
                                             fldRequest=path + "StudioTop/FldStudioRequest",
                                             txtStatus=path + "StudioStatus/TxtStudioStatus",
                                             saveColor=list(GO), offColor=[0.25, 0.27, 0.33, 1.0])], [panel])


def pause_canvas():
    """Its own canvas above the screens, so that the pause works on every screen."""
    def pause_button(name, text, y):
        return button(name, text, (0.5, 0.5), (560, 140), (0, y), GO if name == "BtnResume" else (0.2, 0.24, 0.4, 1))
    panel = node("PausePanel", [rect(*FULL), comp("UiImage", color=[0.0, 0.0, 0.0, 0.55])], [
        node("PauseBox", [rect((0.5, 0.5), (0.5, 0.5), (700, 760)), comp("UiImage", color=list(PANEL))], [
            label("PauseTitle", "Paused", (0.5, 1.0), (640, 130), (0, -100), font=88),
            pause_button("BtnResume", "Resume", 90),
            pause_button("BtnRestart", "Restart level", -80),
            pause_button("BtnQuit", "Quit", -250),
        ])], active=False)
    box = "PauseCanvas/PausePanel/PauseBox/"
    return node("PauseCanvas", [comp("UiCanvas", referenceResolution=[1080, 1920], match="Height", sortOrder=40),
                                comp("UIPause", panel="PauseCanvas/PausePanel", btnResume=box + "BtnResume",
                                     btnRestart=box + "BtnRestart", btnQuit=box + "BtnQuit")], [panel])


def guide_dot(joint):
    """Shown by the player's TargetGuides on a target end still to reach: in front of the ghost
    (towards the camera), in the ghost's blue."""
    return node("Guide" + joint, [comp("SpriteVisual", sprite="sprites/Guide.json", color=[1, 1, 1, 1], sortingOrder=9)],
                position=(0.0, 0.0, -0.2), scale=(GUIDE_SIZE, GUIDE_SIZE, GUIDE_SIZE), active=False)


# Metres across: about 15 px at 540x960, under a third of the handle.
GUIDE_SIZE = 0.06


def guide_pixels(size):
    pixels = []
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - c, y - c) / c
            pixels.append("#2E6BFFFF" if r <= 0.66 else "#0A1F66FF" if r <= 0.98 else "#00000000")
    return pixels


def done_ring():
    """Shown by the player's LimbDoneMarks while the chain's end is close enough to its target."""
    return node("Ring", [comp("SpriteVisual", sprite="sprites/Ring.json", color=[1, 1, 1, 1], sortingOrder=11)],
                position=(0.0, 0.0, -0.01), scale=(1.5, 1.5, 1.5), active=False)


def ring_pixels(size):
    pixels = []
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - c, y - c) / c
            if 0.74 <= r <= 0.98:
                pixels.append("#1DB954FF" if 0.79 <= r <= 0.93 else "#0B3D1EFF")
            else:
                pixels.append("#00000000")
    return pixels


def star_pixels(size):
    """A five-pointed star, white on clear ground (tinted by the image's colour), its edge smoothed."""
    outer, inner = 0.98, 0.42
    corners = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        corners.append((r * math.cos(a), r * math.sin(a)))

    def inside(x, y):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    pixels = []
    for row in range(size):
        for col in range(size):
            # Rows run from the picture's bottom up.
            cover = sum(inside((col + (i + 0.5) / 4) / size * 2 - 1, (row + (j + 0.5) / 4) / size * 2 - 1)
                        for i in range(4) for j in range(4)) / 16.0
            pixels.append("#FFFFFF%02X" % int(round(cover * 255)))
    return pixels


def star_row(name, size, gap):
    """Three stars side by side, filled in by the StarRow on the row."""
    stars = [node("Star%d" % (i + 1), [rect((0.5, 0.5), (0.5, 0.5), (size, size), ((i - 1) * (size + gap), 0)),
                                        comp("UiImage", sprite="sprites/Star.json", color=[0.3, 0.32, 0.4, 1],
                                             raycastTarget=False)]) for i in range(3)]
    return stars


def feedback_assets():
    return {
        "textures/Star.json": {"kind": "texture", "width": 64, "height": 64, "smooth": True, "pixels": star_pixels(64)},
        "sprites/Star.json": {"kind": "sprite", "texture": "textures/Star.json", "pixelsPerUnit": 64},
        "textures/Ring.json": {"kind": "texture", "width": 48, "height": 48, "smooth": True, "pixels": ring_pixels(48)},
        "sprites/Ring.json": {"kind": "sprite", "texture": "textures/Ring.json", "pixelsPerUnit": 48},
        "textures/Guide.json": {"kind": "texture", "width": 24, "height": 24, "smooth": True, "pixels": guide_pixels(24)},
        "sprites/Guide.json": {"kind": "sprite", "texture": "textures/Guide.json", "pixelsPerUnit": 24},
    }


def ghost_material():
    """The target pose: a strong blue with a dark blue outline, so it shows on the pale sky and the
    pale ground alike, and drawn over the matched body rather than under it."""
    return {"kind": "material", "shader": "Ghost", "floats": {"_Outline": 0.01},
            "colors": {"_Color": [0.15, 0.4, 1.0, 0.5], "_OutlineColor": "#0A1F66"}}


def canvas():
    title = screen("UIPlaySgp", [comp("UIPlaySgp", uiType="UIPlay", btnTapToPlay="Canvas/UIPlaySgp/BtnTapToPlay",
                                      txtTitle="Canvas/UIPlaySgp/TxtTitle", imgBg="Canvas/UIPlaySgp/ImgBg",
                                      rtTitle="Canvas/UIPlaySgp/TxtTitle", rtTapToPlay="Canvas/UIPlaySgp/TapToPlayText",
                                      lerpSpeed=0.6)], [
        node("ImgBg", [rect(*FULL), comp("UiImage", color=[0.1, 0.12, 0.2, 0.25], raycastTarget=False)]),
        label("TxtTitle", "Level 1", (0.5, 1.0), (900, 180), (0, -260), font=110),
        # The whole screen is the tap-to-play button.
        node("BtnTapToPlay", [rect(*FULL), comp("UiImage", color=[1, 1, 1, 0]), comp("UiButton")]),
        label("TapToPlayText", "Tap to play", (0.5, 0.0), (900, 120), (0, 420), font=64),
        # Above the tap-to-play button, so that a press here opens the level list (or another screen) instead.
        # Three to a row, all within a narrow phone's 864 units.
        title_button("BtnLevels", "Levels", -290),
        title_button("BtnCreate", "Create", 0),
        title_button("BtnPlayACode", "Play a code", 290),
        pose_of_the_day_button(),
        level_select(),
        play_code_screen(),
    ], active=True)
    # Narrow enough to stay clear of the settings button on a 9:20 phone.
    per = node("Per", [rect((0.5, 1.0), (0.5, 1.0), (520, 150), (0, -170))], [
        node("PerBack", [rect((0, 0), (1, 1), (40, 30)), comp("UiImage", color=list(PANEL), raycastTarget=False)]),
        node("BarBack", [rect((0, 0), (1, 0), (0, 56), (0, 28)), comp("UiImage", color=[0.15, 0.15, 0.2, 0.8])]),
        node("BarFill", [rect((0, 0), (1, 0), (0, 56), (0, 28)),
                         comp("UiImage", color=[0.99, 0.6, 0.69, 1], filled=True, fillAmount=0.0, raycastTarget=False)]),
        # The percentage on the left half and the counter on the right, apart at the panel's width.
        label("TxtComplete", "0%", (0.0, 1.0), (220, 80), (120, -40), font=60),
        # Beside the percentage: how many of the ends to move are in place.
        node("TxtInPlace", [rect((1.0, 1.0), (1.0, 1.0), (270, 80), (-140, -40)),
                            comp("UiLabel", text="", fontSize=40, color=[1.0, 0.85, 0.45, 1], raycastTarget=False),
                            comp("InPlaceCounter", label="Canvas/UIGameStart/Per/TxtInPlace")]),
    ])
    in_round = screen("UIGameStart", [comp("UIGameStart", uiType="UIGameStart",
                                           imgCompleteFill="Canvas/UIGameStart/Per/BarFill",
                                           txtComplete="Canvas/UIGameStart/Per/TxtComplete",
                                           tapToHeek="Canvas/UIGameStart/TapToHeek",
                                           tapToFinish="Canvas/UIGameStart/TapToFinish",
                                           tapToReplay="Canvas/UIGameStart/TapToReplay",
                                           tapToUndo="Canvas/UIGameStart/TapToUndo",
                                           per="Canvas/UIGameStart/Per",
                                           percentComplete=PERCENT_COMPLETE)], [
        per,
        button("TapToReplay", "Reset pose", (1.0, 0.0), (300, 120), (-170, 70), PANEL),
        button("TapToUndo", "Undo", (1.0, 0.0), (220, 120), (-450, 70), PANEL),
        # Finishing is the win: the camera's confetti celebrates it.
        # Above "Reset pose" with a gap, not touching it, on any screen.
        button("TapToFinish", "Finish", (0.5, 0.0), (520, 150), (0, 250), GO, active=False,
               on_press=[{"object": "Main Camera", "component": "CameraFollow", "operation": "EnableConfetti"}]),
        tap_button(),
    ])
    over = outcome_screen("UIGameOver", "UIGameOver", "btnGameOver", "Game over", "Retry", (0.25, 0.08, 0.1, 0.9))
    draw = outcome_screen("UIGameDraw", "UIGameDraw", "btnGameDraw", "Draw", "Again", (0.15, 0.15, 0.18, 0.9))
    menu = screen("UIPlaySgm", [comp("UIPlaySgm", uiType="UILobby")], [
        node("MenuBack", [rect(*FULL), comp("UiImage", color=list(PANEL))]),
        label("MenuTitle", "Menu", (0.5, 1.0), (800, 140), (0, -200), font=84)])
    shop = screen("UISystemShop", [comp("UISystemShop", uiType="UISystemShop")], [
        node("ShopPanel", [rect((0.5, 0.5), (0.5, 0.5), (900, 1200)), comp("UiImage", color=[0.1, 0.1, 0.15, 0.9])],
             [label("ShopTitle", "Shop", (0.5, 0.9), (800, 140), font=84)])])
    exchange = screen("UIExchangeShop", [comp("UIExchangeShop", uiType="UIExchangeShop")], [
        node("ExchangePanel", [rect((0.5, 0.5), (0.5, 0.5), (900, 1200)), comp("UiImage", color=[0.1, 0.1, 0.15, 0.9])],
             [label("ExchangeTitle", "Exchange", (0.5, 0.9), (800, 140), font=84)])])
    backs, name = title_extras()
    # The pose's name before the level select, which then covers it.
    title["children"] = backs + title["children"][:-2] + [name] + title["children"][-2:]
    in_round["children"] += in_round_extras()
    complete = completion_screen()
    # The next level loads behind this cover; last, so it lies over the screen and takes the presses.
    complete["children"].append(node("ImgTransition", [rect(*FULL),
                                                       comp("UiImage", material="materials/Transition.json")],
                                     active=False))
    assert complete["components"][1]["type"] == "UIGameComplete"
    complete["components"][1]["fields"].update(imgTransition="Canvas/UIGameComplete/ImgTransition",
                                                transition="sprites/Transition.json", transitionSpeed=2.2)
    screens = [title, in_round, complete, over, draw, menu, shop, exchange]
    return node("Canvas", [comp("UiCanvas", referenceResolution=[1080, 1920], match="Height", sortOrder=0)],
                screens + [studio(), settings_menu()]), \
        ["Canvas/" + s["name"] for s in screens]


MENU_ITEMS = ["Sound", "Music", "Vibration"]
# Saturated, and none of them the body's orange or the target's blue.
CONFETTI_COLOURS = ["#FF4D5E", "#FFD23F", "#3DDC84", "#4DA3FF", "#E36BFF", "#FFFFFF"]


MENU_LABELS = {"Sound": "Sound", "Music": "Music", "Vibration": "Vibration", "LeftHanded": "left-handed"}
# The backing of the cog and the switches: dark on the pale sky, the evening sky of the win and the
# ground alike.
MENU_DISC = (0.07, 0.09, 0.17, 0.92)


def settings_menu():
    """The menu button in the top-left corner and its three switches stacked under it; outside the
    screens, so it stays on the title and in the round, and last on the canvas, so it is on top.
    Each is a white icon on a dark disc, and each switch has its name beside it; the menu fades a
    switch's disc, and the icon and name fade with it."""
    def item(name):
        path = "Canvas/Settings/Btn" + name
        content = node("Content", [rect(*FULL), comp("FadeGroup", alpha=0.0, blocksPointer=False),
                                   comp("FadeLikeImage", image=path)], [
            node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (80, 80)),
                          comp("UiImage", sprite="sprites/Icon%sOn.json" % name, color=[1, 1, 1, 1], raycastTarget=False)]),
            node("Label", [rect((1.0, 0.5), (1.0, 0.5), (230, 64), (131, 0)),
                           comp("UiImage", color=list(MENU_DISC), raycastTarget=False)],
                 [label("LabelText", MENU_LABELS[name], (0.5, 0.5), (230, 64), font=38)]),
        ])
        # 120 reference pixels: 50 CSS px on a 360x800 phone, wide enough for a finger.
        return node("Btn" + name, [rect((0.5, 0.5), (0.5, 0.5), (120, 120)),
                                   comp("UiImage", sprite="sprites/Disc.json", color=[MENU_DISC[0], MENU_DISC[1],
                                                                                      MENU_DISC[2], 0]),
                                   comp("UiButton")], [content])
    items = [item(name) for name in MENU_ITEMS]
    items.append(left_handed_item(item("LeftHanded")))
    main = node("BtnSettings", [rect((0.5, 0.5), (0.5, 0.5), (120, 120)),
                                comp("UiImage", sprite="sprites/Disc.json", color=list(MENU_DISC)),
                                comp("UiButton")],
                [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (86, 86)),
                               comp("UiImage", sprite="sprites/IconSettings.json", color=[1, 1, 1, 1],
                                    raycastTarget=False)])])
    helper = comp("SettingHelper", items=["Canvas/Settings/Btn" + name for name in MENU_ITEMS + ["LeftHanded"]],
                  mainButton="Canvas/Settings/BtnSettings", offset=[0, 0, 0],
                  rotationDuration=0.3, rotationEase="OutQuad", expandDuration=0.3, collapseDuration=0.25,
                  expandEase="OutBack", collapseEase="InQuad", expandFadeDuration=0.25, collapseFadeDuration=0.2)
    # Small and in the very corner, clear of the title's and the bar's panels.
    return node("Settings", [rect((0, 1), (0, 1), (120, 120), (75, -75)), helper], [main] + items)


# The round's buttons that change sides for a left thumb.
MIRRORED_BUTTONS = ["Canvas/UIGameStart/TapToReplay", "Canvas/UIGameStart/TapToUndo"]


def left_handed_item(switch):
    """The fourth switch of the menu, built like the others: the round's buttons on the left. Its
    icon shows on or off; kept in the preferences."""
    path = "Canvas/Settings/BtnLeftHanded"
    switch["components"].append(comp("LeftHandedSwitch", mirrored=MIRRORED_BUTTONS, image=path + "/Content/Icon",
                                     spriteOn="sprites/IconLeftHandedOn.json",
                                     spriteOff="sprites/IconLeftHandedOff.json"))
    return switch


def audio_manager():
    sources = [node("Sound", [comp("SoundSource", volume=1.0, loop=False)]),
               node("Music", [comp("SoundSource", volume=1.0, loop=True)])]
    fields = {"audioClips": ["audio/%s.json" % name for name in SOUND_NAMES], "audioAsset": "audio/Switches.json",
              "audioSound": "AudioManager/Sound", "audioMusic": "AudioManager/Music"}
    for name in MENU_ITEMS:
        fields["btn" + name] = "Canvas/Settings/Btn" + name
        fields["img" + name] = "Canvas/Settings/Btn" + name + "/Content/Icon"
    return node("AudioManager", [comp("AudioManager", **fields)], sources)


def scene(level_count):
    canvas_node, screen_paths = canvas()
    # Fired by the finish: it rises from below the view, between the camera and the pose, and is still
    # falling across the pose at the height of the bloom (1.5 s on).
    confetti = node("Confetti", [comp("ParticleEffect", material="materials/Confetti.json", duration=2.0, looping=False,
                                      playOnStart=False, burstCount=220, emissionRate=0, lifetime=3.6, startSpeed=3.1,
                                      startSize=0.06, startColor=[1.0, 0.8, 0.3, 1.0], startColors=CONFETTI_COLOURS,
                                      spreadAngle=32.0, gravityScale=0.25, maxParticles=300, randomSeed=7,
                                      stopAction="SwitchOffObject")],
                    position=(0.0, -1.4, 8.0), rotation=(-90.0, 0.0, 0.0), active=False)
    camera = node("Main Camera", [
        # A phone narrower than 9:16 sees more height rather than less width: the whole pose stays in view.
        comp("Camera", projection={"orthographic": False, "fieldOfView": 17.5, "nearClip": 0.1, "farClip": 100.0,
                                   "minAspect": 0.5625},
             background="#9FD3E6"),
        comp("CameraFollow", confettiFx="Main Camera/Confetti"),
        comp("WinLights", winSky="#17204D", delay=1.0, duration=0.5),
        # The title frames the character in the middle: on a narrow phone every level's target fits.
    ], [confetti], position=(0.0, 1.0, CAMERA_Z), tag="MainCamera")
    roots = [
        # Creation steps run in file order: the save record first, then everything that reads it.
        node("UserDataManager", [comp("UserDataManager")]),
        node("SdkManaer", [comp("SdkManaer")]),
        node("GameEvent", [comp("GameEvent")]),
        node("SpawnerHelper", [comp("SpawnerHelper", toastPrefab="templates/Toast.json")]),
        camera,
        side_camera(),
        canvas_node,
        # After the save record and the menu it wires.
        audio_manager(),
        # The screens exist before the level, so that the player finds the in-round screen.
        node("UIManager", [comp("UIManager", uis=screen_paths, uiAwake="UIPlay")]),
        pause_canvas(),
        node("Levels"),
        node("LevelManager", [comp("LevelManager", parent="Levels", isLoop=True, isCreate=True,
                                   levels=["levels/Level%d.json" % (i + 1) for i in range(level_count)])]),
        # Last, so that it collects the player the level brought.
        node("GameManager", [comp("GameManager", camera="Main Camera", currentState="Playing")]),
    ]
    return {"kind": "scene", "roots": roots}


# ---- main ------------------------------------------------------------------------------------

def outputs():
    files = dict(assets_files())
    files.update(icon_files())
    files.update(feedback_assets())
    files["templates/DragHandle.json"] = handle_template()
    files["templates/Toast.json"] = toast_template()
    files["templates/LevelCell.json"] = level_cell_template()
    files["templates/PoseCell.json"] = pose_cell_template()
    files[BODY_MESH] = body_mesh()
    for i, level in enumerate(LEVELS):
        check_level(i, level)
        files["templates/levels/Level%d.json" % (i + 1)] = level_template(i, level)
        files["levels/Level%d.json" % (i + 1)] = {"kind": "data", "type": "Level", "fields": {
            "levelPrefab": "templates/levels/Level%d.json" % (i + 1), "title": level["title"],
            "gold": 100 + 50 * i, "time": 60}}
    files["scenes/Game.json"] = scene(len(LEVELS))
    return with_png_pictures(files)


# ---- pictures as PNG files ---------------------------------------------------------------------
# A texture's pixels travel as a PNG beside its description: read only by the window when it first
# draws them, where a list of colour texts would be parsed by every start, headless ones too.

def rgba_of(colour):
    digits = colour[1:] + ("FF" if len(colour) == 7 else "")
    return bytes(int(digits[i:i + 2], 16) for i in range(0, 8, 2))


def png_of(width, height, pixels):
    """RGBA, 8 bits a channel; the pixels are listed from the bottom row up, a PNG's rows top down."""
    rows = [b"".join(rgba_of(c) for c in pixels[row * width:(row + 1) * width]) for row in range(height)]
    raw = b"".join(b"\0" + row for row in reversed(rows))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def with_png_pictures(files):
    out = {}
    for relative, document in files.items():
        if isinstance(document, dict) and document.get("kind") == "texture" and "pixels" in document:
            picture = relative[:-len(".json")] + ".png"
            out[picture] = png_of(document["width"], document["height"], document["pixels"])
            document = {key: value for key, value in document.items() if key != "pixels"}
            document["file"] = picture
        out[relative] = document
    return out


def text_of(document):
    return json.dumps(document, indent=1) + "\n"


def content_of(document):
    if isinstance(document, bytes):
        return document
    return glb_of(document) if document.get("kind") == "mesh" else text_of(document).encode()


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for relative, document in sorted(outputs().items()):
        path = ASSETS / relative
        content = content_of(document)
        if check:
            if not path.exists() or path.read_bytes() != content:
                stale.append(relative)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != content:
            path.write_bytes(content)
    if stale:
        print("make_levels: stale files: " + ", ".join(stale), file=sys.stderr)
        return 1
    for i, level in enumerate(LEVELS):
        total = check_level(i, level)
        if not check:
            print("level %d (%s): start distance %.3f, start bar %.1f %%" % (i + 1, level["title"], total,
                                                                            100 * BAR_K / total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
