#!/usr/bin/env python3
"""Writes scenes/Highway.json, the road out of town that the city's highway exit loads.

A straight road of two lanes, 1.26 km long, between guard rails on level ground, with a turning
circle at each end so that a car can turn round and come back: out along Lane1 (x = -2)
heading +Z, once round the far circle, and back along Lane2 (x = 2) heading -Z into the start
circle, where the back control returns to the city. At the head of Lane1 stands one car of each
of City's models, named as its car in the city (Cars/Car1 .. Cars/Car20); the player who drove
out of the city arrives driving the car of the model they drove, and one who walked arrives on
foot beside the first, ready to board it. A toll sign spins beside the road.

Usage:
  python3 tools/make_highway.py --out scenes/Highway.json     # write the scene
  python3 tools/make_highway.py --check scenes/Highway.json   # exit 1 if the file differs

The output depends on nothing but this script and the generators beside it (the car and the
character are drawn and driven as City's), so the committed scene can be checked against it.
"""

import math
import sys

import car_models
import city_looks
import make_city

from scene_writer import (main, obj, plane_collider, post, renderer, ring, round_surface,
                          run_along_z, shape, surface, vec)

# Metres; y is up, and a player facing +Z has +X on the left (the physics layer's axes).
ROAD_HALF_WIDTH = 4          # two lanes of 4 m, Lane1 at x = -2 and Lane2 at x = 2
START_CIRCLE_Z = -30         # centres of the turning circles, where the straight ends
FAR_CIRCLE_Z = 1230
CIRCLE_RADIUS = 14           # paved; a car turns round on about 7 m at full lock
RAIL_X = 5                   # the guard rails' centre lines, a shoulder outside each lane
RAIL_RING = 14.5             # the circles' rails
RAIL_WIDTH = 0.3
RAIL_HEIGHT = 0.8
RING_PIECES = 36
# Where a road rail meets its circle's ring, from the circle's centre along the road.
RAIL_JOIN = math.sqrt(RAIL_RING ** 2 - RAIL_X ** 2)
# The rings open between the road's rails: a piece whose middle lies between them is left out,
# and the next one on each side reaches over the rail's end.
RING_OPENING_DEG = math.degrees(math.asin(RAIL_X / RAIL_RING))


def materials():
    return {
        "Grass": {"color": [0.36, 0.52, 0.3, 1]},
        "Asphalt": {"color": [0.2, 0.2, 0.22, 1]},
        "RoadLine": {"color": [0.95, 0.95, 0.9, 1]},
        "Steel": {"color": [0.6, 0.62, 0.65, 1]},
        "TollSign": {"color": [0.95, 0.75, 0.1, 1]},
        "SignLetter": {"color": [0.1, 0.1, 0.1, 1]},
        "Bark": {"color": [0.4, 0.28, 0.18, 1]},
        "Leaves": {"color": [0.2, 0.45, 0.18, 1]},
        "Glass": {"color": [0.3, 0.4, 0.5, 0.6]},
        "Tyre": {"color": [0.08, 0.08, 0.08, 1]},
        **car_models.materials(),
        **{k: v for k, v in city_looks.materials().items()
           if k in ("Skin", "Hair", "Shirt", "Trousers")},
    }


def toll_sign():
    """A round sign that turns about its own Z, facing the start (-Z), with a bar across it so
    that its turning shows."""
    return [
        shape("Disc", "cylinder", [0, 0, 0], [2, 0.15, 2], "TollSign", rotation=[90, 0, 0]),
        shape("Bar", "box", [0, 0, -0.09], [1.6, 0.3, 0.03], "SignLetter"),
    ]


# Trees on the grass outside the rails, every 40 m along both sides, so the road's length shows.
TREE_EVERY = 40
TREE_OFFSET = 12


def trees():
    out = []
    z = START_CIRCLE_Z + CIRCLE_RADIUS + 20
    n = 0
    while z < FAR_CIRCLE_Z - CIRCLE_RADIUS - 20:
        for side in (1, -1):
            n += 1
            x = side * (TREE_OFFSET + 3 * (n % 3))
            out.append(obj("Tree{}".format(n), vec(x, 0, z), children=city_looks.tree(1)))
        z += TREE_EVERY
    return obj("Trees", [0, 0, 0], children=out)


def road():
    """The road with its lanes, surface, lines and rails, and the two turning circles."""
    start, far = START_CIRCLE_Z, FAR_CIRCLE_Z
    half = ROAD_HALF_WIDTH
    line = 0.12
    paved = [
        surface("Surface", -half, half, start, far, "Asphalt"),
        round_surface("StartCircle", 0, start, CIRCLE_RADIUS, "Asphalt", layer=1),
        round_surface("FarCircle", 0, far, CIRCLE_RADIUS, "Asphalt", layer=1),
        # The centre line and the edge lines, between the circles.
        surface("CentreLine", -line / 2, line / 2, start + CIRCLE_RADIUS, far - CIRCLE_RADIUS,
                "RoadLine", layer=2),
        surface("EdgeLinePlusX", half - 0.3 - line, half - 0.3, start + CIRCLE_RADIUS,
                far - CIRCLE_RADIUS, "RoadLine", layer=2),
        surface("EdgeLineMinusX", -half + 0.3, -half + 0.3 + line, start + CIRCLE_RADIUS,
                far - CIRCLE_RADIUS, "RoadLine", layer=2),
    ]
    w = RAIL_WIDTH / 2
    rails = (run_along_z("RailPlusX", RAIL_X - w, RAIL_X + w, start + RAIL_JOIN, far - RAIL_JOIN,
                         [], RAIL_HEIGHT, "Steel")
             + run_along_z("RailMinusX", -RAIL_X - w, -RAIL_X + w, start + RAIL_JOIN,
                           far - RAIL_JOIN, [], RAIL_HEIGHT, "Steel")
             + ring("StartRing", 0, start, RAIL_RING, RING_PIECES, 0, RING_OPENING_DEG,
                    RAIL_WIDTH, RAIL_HEIGHT, "Steel")
             + ring("FarRing", 0, far, RAIL_RING, RING_PIECES, 180, RING_OPENING_DEG,
                    RAIL_WIDTH, RAIL_HEIGHT, "Steel"))
    lanes = [obj("Lane1", [-2, 0, 0]), obj("Lane2", [2, 0, 0])]
    return obj("Road", [0, 0, 0], children=lanes + paved + rails)


def ground():
    middle = (START_CIRCLE_Z + FAR_CIRCLE_Z) / 2
    length = FAR_CIRCLE_Z - START_CIRCLE_Z + 200
    return obj("Ground", vec(0, 0, middle),
               [renderer("plane", vec(240, 1, length), "Grass"), plane_collider()])


CAR_START = (-2, -8)  # the head of Lane1, facing up the road (+Z)
CAR_SLOTS = len(car_models.MODELS)


def character():
    """The walking character beside the car's door, its camera behind it and its pad."""
    controls = [obj("Joystick", [-0.7, -0.4, 1],
                    [make_city.image([1, 1, 1, 0.15],
                                     place=make_city.layout(make_city.PAD, "bottom-left"))])]
    door_x = CAR_START[0] - 1.5
    character = obj(
        "Character", vec(door_x, 0, CAR_START[1]),
        [{"type": "CharacterMotor", "fields": dict(make_city.CHARACTER_MOTOR)},
         {"type": "Body", "fields": {"radius": 0.4}}],
        city_looks.character() + [
            obj("Camera", [0, 3, -5], [{"type": "Camera"}], rotation=[10, 0, 0]),
            obj("Controls", [0, 1.8, -3], children=controls),
        ])
    character["tag"] = "Player"
    return character


def car(k):
    """Model k's car, boarded at its door as in the city, with its driving camera and controls;
    its body, chassis and wheels are the model's. Only the first is in the world until the
    arrival chooses."""
    model = car_models.MODELS[k]
    name = "Car{}".format(k + 1)
    path = "Cars/" + name
    unlock = {
        "type": "UnlockVehicle",
        "fields": {
            "VehicleCanvas": path + "/DriveControls",
            "CameraPersonagem": "Character/Camera",
            "CameraCarro": path + "/DriveCamera",
            "CanvasPersonagem": "Character/Controls",
            "Personagem": "Character",
            "Target": path + "/DoorPoint",
            "Target1": "Character",
        },
    }
    drive_controls = [
        obj("Steering", [-0.7, -0.4, 1],
            [make_city.image([1, 1, 1, 0.15],
                             place=make_city.layout(make_city.PAD, "bottom-left"))]),
        obj("LeaveButton", [0.8, 0.4, 1],
            [make_city.button([path + ":UnlockVehicle.Block"], label="Sair",
                              place=make_city.layout([16, 16, 160, 52], "top-right"))]),
    ]
    ride = make_city.RIDE_HEIGHT
    return obj(
        name, vec(CAR_START[0], ride, CAR_START[1]),
        [{"type": "VehicleController", "enabled": False,
          "fields": make_city.vehicle_fields(model)},
         unlock,
         {"type": "Body", "fields": {"radius": 1.2}},
         {"type": "TriggerVolume",
          "fields": {"shape": "box", "size": [3, 2, model.length + 1.2],
                     "bodies": "character"}},
         {"type": "Trigger",
          "fields": {"Objeto": path + "/BoardButton", "MobileDrag": path + "/Marker"}},
         car_models.body(model, car_models.paint_name(k))],
        [
            obj("BoardButton", vec(-1.2, 1.2 - ride, 0),
                [make_city.button([path + ":UnlockVehicle.Unlock"], label="Entrar",
                                  place=make_city.ACTION_PLACE)], active=False),
            # Where the car is while the player is away from it, under the banner.
            obj("Marker", vec(0, 2.5 - ride, 0),
                [make_city.image([1, 0.8, 0.1, 0.9],
                                 place=make_city.layout([0, 58, 16, 16], "top"))]),
            obj("DoorPoint", vec(-1.5, -ride, 0)),
            obj("DriveCamera", vec(0, 2.2 - ride, -6), [{"type": "Camera"}],
                rotation=[10, 0, 0], active=False),
            obj("DriveControls", vec(0, 2.2 - ride, -5), children=drive_controls,
                active=False),
        ]
        + car_models.parts(model, car_models.paint_name(k))
        + car_models.wheels(model, car_models.wheel_places(model, ride)),
        active=(k == 0),
    )


def cars():
    arrival = {"type": "Arrival",
               "fields": {"Cars": ["Cars/Car{}".format(k + 1) for k in range(CAR_SLOTS)]}}
    return obj("Cars", [0, 0, 0], [arrival], [car(k) for k in range(CAR_SLOTS)])


def highway():
    back = 'Controls:LevelLoader.LoadLevel("City")'
    return {
        "scene": "Highway",
        "materials": materials(),
        "objects": [
            road(),
            # The view from the start circle up the road, behind the character's own (the first
            # active camera is the one shown), and the sun.
            character(),
            cars(),
            obj("Camera", [0, 6, -12], [{"type": "Camera"}], rotation=[20, 0, 0],
                active=False),
            obj("Sun", [0, 50, 0], [{"type": "Light"}], rotation=[50, -30, 0]),
            obj("TollSign", [6, 5, 40], [{"type": "Rotacao", "fields": {"velocidade": 3}}],
                toll_sign()),
            obj("Controls", [0, 6, -11], [{"type": "LevelLoader"}], [
                # At the top right of the screen (pixels of the 1280 x 720 reference screen).
                obj("BackToCity", [0.8, 0.4, 1],
                    [{"type": "UiButton",
                      "fields": {"label": "Voltar à cidade", "rect": [16, 16, 260, 56],
                                 "anchor": "top-right"},
                      "onClick": [back]}]),
            ]),
            ground(),
            trees(),
            # The toll sign's post, beside the rail; the sign turns on top of it.
            post("TollSignPost", 6, 40, 0.15, 4.5, "Steel"),
        ],
    }


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:], "Highway", highway, "tools/make_highway.py"))
