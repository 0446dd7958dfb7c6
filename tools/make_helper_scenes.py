#!/usr/bin/env python3
"""Writes the helper scenes under assets/: one small scene per stand-alone helper, so that a person
can see and use each one (`posewise --scene NAME`) and the tests can drive it.

  scenes/Parabola.json  an object flies a chain of three arcs; the path is drawn as a line
  scenes/Bodies.json    bodies spawned inside a box steer after the pointer on the ground
  scenes/Lines.json     two segments with draggable ends, red while apart, blue while crossing
  scenes/Runner.json    the endless track with its pooled tiles

Run from anywhere: python3 tools/make_helper_scenes.py [--check]. --check compares instead of
writing and exits 1 when a file would change.
"""

import math
import sys

from make_levels import ASSETS, comp, node, text_of

IGNORE_RAYCAST = 2


def material(colour, shader="Default"):
    return {"kind": "material", "shader": shader, "colors": {"_Color": colour}}


def mesh(name, primitive, mat, position, scale, rotation=None, extra=(), layer=None):
    return node(name, [comp("MeshVisual", primitive=primitive, material=mat), *extra], position=position,
                rotation=rotation, scale=scale, layer=layer)


def camera(position, rotation, fov, background, children=()):
    return node("Main Camera", [comp("Camera", projection={"orthographic": False, "fieldOfView": fov, "nearClip": 0.1,
                                                          "farClip": 400.0}, background=background)],
                children, position=position, rotation=rotation, tag="MainCamera")


# ---- parabola ----------------------------------------------------------------------------------
# Seven points, three arcs joined end to start; names sort in path order. The third arc leans
# towards the camera so the path leaves the plane of the first two.
PATH_POINTS = [(-2.8, 0.0, 0.0), (-2.2, 2.4, 0.0), (-1.5, 0.3, 0.0), (-0.4, 4.2, 0.0), (0.6, 0.6, 0.0),
               (1.6, 2.6, -1.0), (2.6, 0.0, -1.5)]


def parabola_scene():
    points = [mesh(str(i), "Sphere", "materials/demos/Point.json", p, (0.18, 0.18, 0.18))
              for i, p in enumerate(PATH_POINTS)]
    roots = [
        camera((0.0, 2.2, -13.0), (4.0, 0.0, 0.0), 50.0, "#1E2430"),
        mesh("Ground", "Box", "materials/demos/Floor.json", (0.0, -0.15, 0.0), (12.0, 0.1, 6.0)),
        node("Path", children=points),
        node("PathLine", [comp("LineVisual", material="materials/demos/PathLine.json", width=0.05, positions=[])]),
        mesh("Flyer", "Sphere", "materials/demos/Flyer.json", PATH_POINTS[0], (0.45, 0.45, 0.45),
             extra=[comp("ParabolaHelper", parabolaRoot="Path", speed=4.0, autostart=True, pathLine="PathLine")]),
        # After the flyer, so that it sees the flight's frame already run.
        node("FlightLoop", [comp("FlightLoop", flyer="Flyer")]),
    ]
    return {"kind": "scene", "roots": roots}


# ---- bodies ------------------------------------------------------------------------------------
# The bodies float (no gravity: the engine's bodies pass through each other and the ground) and sit
# on the layer rays ignore, as does the spawn box, so the pointer's ray finds the ground below them.
# Of the three templates the spawner never picks the last one, so no pillar ever appears.
BODY_TEMPLATES = ["templates/demos/Ball.json", "templates/demos/Crate.json", "templates/demos/Pillar.json"]


def body_template(name, primitive, mat, scale, collider):
    return {"kind": "template", "root": node(name, [
        comp("MeshVisual", primitive=primitive, material=mat),
        collider,
        comp("SolidBody", mass=1.0, affectedByGravity=False),
    ], scale=scale, layer=IGNORE_RAYCAST)}


def bodies_scene():
    roots = [
        camera((0.0, 9.0, -9.0), (45.0, 0.0, 0.0), 50.0, "#20262E"),
        mesh("Ground", "Box", "materials/demos/Floor.json", (0.0, -0.1, 0.0), (14.0, 0.2, 14.0),
             extra=[comp("CollidableBox", size=[1.0, 1.0, 1.0])]),
        # Unscaled: the spawned bodies become its children and would take its scale.
        node("SpawnArea", [comp("CollidableBox", size=[5.0, 1.0, 4.0], trigger=True)],
             [mesh("AreaBox", "Box", "materials/demos/Area.json", (0.0, 0.0, 0.0), (5.0, 1.0, 4.0))],
             position=(0.0, 0.5, 1.0), layer=IGNORE_RAYCAST),
        node("GameManager", [comp("GameManager", camera="Main Camera", currentState="Playing")]),
        node("Herd", [comp("BodyHerd", spawnArea="SpawnArea", bodies=BODY_TEMPLATES, amount=8, pull=100.0)]),
    ]
    return {"kind": "scene", "roots": roots}


# ---- lines -------------------------------------------------------------------------------------
# Seen from above at a slant; the handles lie just above the ground and are dragged over it. The
# segments start apart.
LINE_ENDS = {
    "Segment1Start": (-2.2, 1.4),
    "Segment1End": (2.2, 2.2),
    "Segment2Start": (-1.8, -1.6),
    "Segment2End": (1.6, -0.4),
}
HANDLE_HEIGHT = 0.15


def handle(name, xz, mat):
    return mesh(name, "Sphere", mat, (xz[0], HANDLE_HEIGHT, xz[1]), (0.5, 0.5, 0.5),
                extra=[comp("PointerCircle", radius=0.7), comp("GroundHandle")])


def lines_scene():
    ends = {name: (xz[0], HANDLE_HEIGHT, xz[1]) for name, xz in LINE_ENDS.items()}
    roots = [
        camera((0.0, 9.0, -5.5), (58.0, 0.0, 0.0), 50.0, "#1F2328"),
        mesh("Ground", "Box", "materials/demos/Floor.json", (0.0, -0.1, 0.0), (10.0, 0.2, 10.0)),
        *[handle(name, xz, "materials/demos/Handle.json") for name, xz in LINE_ENDS.items()],
        node("Line1", [comp("LineVisual", width=0.09, positions=[ends["Segment1Start"], ends["Segment1End"]])]),
        node("Line2", [comp("LineVisual", width=0.09, positions=[ends["Segment2Start"], ends["Segment2End"]])]),
        node("Probe", [comp("LineIntersection", vector1Start="Segment1Start", vector1End="Segment1End",
                            vector2Start="Segment2Start", vector2End="Segment2End",
                            lineRenderer1="Line1", lineRenderer2="Line2")]),
    ]
    return {"kind": "scene", "roots": roots}


# ---- runner ------------------------------------------------------------------------------------
# A tile is 50 long with its origin in its middle, so the pool hides it once its far end is behind
# the camera. Cross stripes every 10 units show the speed.
TILE_LENGTH = 50.0


def tile_template(name, slab, stripe, props):
    children = [mesh("Slab", "Box", slab, (0.0, -0.1, 0.0), (8.0, 0.2, TILE_LENGTH)),
                mesh("RailLeft", "Box", stripe, (-4.2, 0.2, 0.0), (0.3, 0.6, TILE_LENGTH)),
                mesh("RailRight", "Box", stripe, (4.2, 0.2, 0.0), (0.3, 0.6, TILE_LENGTH))]
    for i in range(5):
        children.append(mesh("Stripe%d" % i, "Box", stripe, (0.0, 0.01, -20.0 + 10.0 * i), (8.0, 0.02, 0.6)))
    for i, (x, z, h) in enumerate(props):
        children.append(mesh("Prop%d" % i, "Box", stripe, (x, h / 2, z), (1.0, h, 1.0)))
    return {"kind": "template", "root": node(name, children=children)}


def hum_samples():
    """0.2 s of a low hum, mono at 8 kHz: whole cycles of 110 and 220 Hz, so it loops without a click."""
    rate, seconds = 8000, 0.2
    return [round(0.25 * math.sin(2 * math.pi * 110 * i / rate) + 0.12 * math.sin(2 * math.pi * 220 * i / rate), 4)
            for i in range(int(rate * seconds))]


def runner_scene():
    body = mesh("Body", "Capsule", "materials/demos/Flyer.json", (0.0, 0.9, 0.0), (0.6, 0.45, 0.6))
    cam = camera((0.0, 3.2, -8.0), (12.0, 0.0, 0.0), 60.0, "#8FB8DE")
    roots = [
        node("PoolManager", [comp("PoolManager")]),
        node("Runner", [
            comp("SoundSource", clip="sounds/RunnerHum.json", loop=True, playOnStart=True, volume=0.5, pitch=1.25),
            comp("Runner", speed=0.0, Tiles=["templates/demos/TileA.json", "templates/demos/TileB.json"], starTiles=2),
        ], [body, cam]),
    ]
    return {"kind": "scene", "roots": roots}


# ---- main --------------------------------------------------------------------------------------

def outputs():
    return {
        "materials/demos/Point.json": material("#FFFFFF", "Unlit/Color"),
        "materials/demos/PathLine.json": material([1.0, 0.0, 0.0, 1.0], "Unlit/Color"),
        "materials/demos/Flyer.json": material("#F2A65A", "Toon"),
        "materials/demos/Floor.json": material("#5B6472"),
        "materials/demos/Area.json": material([0.55, 0.8, 1.0, 0.25], "Ghost"),
        "materials/demos/Handle.json": material("#FFD166", "Toon"),
        "materials/demos/Ball.json": material("#EF476F", "Toon"),
        "materials/demos/Crate.json": material("#06D6A0", "Toon"),
        "materials/demos/Pillar.json": material("#8338EC", "Toon"),
        "materials/demos/TileA.json": material("#4A4E69"),
        "materials/demos/TileB.json": material("#22577A"),
        "materials/demos/StripeA.json": material("#F2E9E4"),
        "materials/demos/StripeB.json": material("#FFD166"),
        "templates/demos/Ball.json": body_template("Ball", "Sphere", "materials/demos/Ball.json", (0.7, 0.7, 0.7),
                                                   comp("CollidableSphere", radius=0.5)),
        "templates/demos/Crate.json": body_template("Crate", "Box", "materials/demos/Crate.json", (0.6, 0.6, 0.6),
                                                    comp("CollidableBox", size=[1.0, 1.0, 1.0])),
        "templates/demos/Pillar.json": body_template("Pillar", "Capsule", "materials/demos/Pillar.json",
                                                     (0.4, 0.8, 0.4), comp("CollidableCapsule", radius=0.5, height=2.0)),
        "templates/demos/TileA.json": tile_template("TileA", "materials/demos/TileA.json", "materials/demos/StripeA.json",
                                                    [(-2.5, -12.0, 1.2), (2.0, 8.0, 0.8)]),
        "templates/demos/TileB.json": tile_template("TileB", "materials/demos/TileB.json", "materials/demos/StripeB.json",
                                                    [(2.5, -4.0, 1.6), (-1.5, 15.0, 1.0), (0.0, 22.0, 0.6)]),
        "sounds/RunnerHum.json": {"kind": "sound", "name": "RunnerHum", "samples": hum_samples(), "channels": 1,
                                  "sampleRate": 8000},
        "scenes/Parabola.json": parabola_scene(),
        "scenes/Bodies.json": bodies_scene(),
        "scenes/Lines.json": lines_scene(),
        "scenes/Runner.json": runner_scene(),
    }


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for relative, document in sorted(outputs().items()):
        path = ASSETS / relative
        text = text_of(document)
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(relative)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    if stale:
        print("make_helper_scenes: stale files: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
