#!/usr/bin/env python3
"""Writes scenes/City.json, the first world of the game.

The city has a square where the walking character starts, a dealership with a showroom of the
twenty car models, a parking lot where the player's bought cars stand, and a garage with a bay
for each of the twenty car slots, each bay holding the button that sells its car.

Usage:
  python3 tools/make_city.py --out scenes/City.json     # write the scene
  python3 tools/make_city.py --check scenes/City.json   # exit 1 if the file is not what we write

The output depends on nothing but this script, so the committed scene can be checked against it.
"""

import argparse
import sys

CAR_SLOTS = 20  # every per-car array holds the twenty slots, 0 to 19

# Where things stand in the city, in metres (x east, y up, z north).
SQUARE = [0, 0, 0]
DEALERSHIP = [40, 0, 12]
PARKING_LOT = [20, 0, -15]
GARAGE = [-30, 0, 20]

# Names a level designer reads in paths and bindings. Slot k (0 to 19) is named k + 1, as the
# garage's sale operations Venda1 ... Venda20 are.
DEALERSHIP_NAME = "Dealership"
SHOWROOM = DEALERSHIP_NAME + "/Showroom"
SHOWROOM_CAMERA = DEALERSHIP_NAME + "/Camera"
SHOWROOM_CONTROLS = DEALERSHIP_NAME + "/Controls"
CHARACTER = "Character"
CHARACTER_CAMERA = CHARACTER + "/Camera"
CHARACTER_CONTROLS = CHARACTER + "/Controls"
PLAYER_CARS = "PlayerCars"
GARAGE_NAME = "Garage"


def slot_name(prefix, slot):
    return "{}{}".format(prefix, slot + 1)


def obj(name, position, components=None, children=None, active=True, rotation=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def button(bindings=None, enabled=True):
    c = {"type": "UiButton"}
    if not enabled:
        c["enabled"] = False
    if bindings:
        c["onClick"] = bindings
    return c


def image(color, enabled=True):
    c = {"type": "UiImage"}
    if not enabled:
        c["enabled"] = False
    c["fields"] = {"color": color}
    return c


def set_active(path, active):
    return "{}:setActive({})".format(path, "true" if active else "false")


# Showing the showroom and hiding the character, or the reverse. A purchase returns to the
# character by itself (SelectionCar.Iniciar); leaving without buying takes these bindings.
def to_showroom():
    return [set_active(p, True) for p in (SHOWROOM, SHOWROOM_CAMERA, SHOWROOM_CONTROLS)] + [
        set_active(p, False) for p in (CHARACTER, CHARACTER_CAMERA, CHARACTER_CONTROLS)
    ]


def to_character():
    return [set_active(p, True) for p in (CHARACTER, CHARACTER_CAMERA, CHARACTER_CONTROLS)] + [
        set_active(p, False) for p in (SHOWROOM, SHOWROOM_CAMERA, SHOWROOM_CONTROLS)
    ]


def dealership():
    # The dealership component sits on the building itself, which nothing switches off: its
    # refresh has to run while the player is away, since it is what hides a sold car.
    selection_car = {
        "type": "SelectionCar",
        "enabled": False,  # entering the dealership enables it
        "fields": {
            "CarrosSeleçao": [SHOWROOM + "/" + slot_name("Model", k) for k in range(CAR_SLOTS)],
            "CarrosJogador": [PLAYER_CARS + "/" + slot_name("Car", k) for k in range(CAR_SLOTS)],
            "IndexCar": 0,
            "BotaoProximo": SHOWROOM_CONTROLS + "/NextButton",
            "BotaoAnterior": SHOWROOM_CONTROLS + "/PreviousButton",
            "BotaoIniciar": SHOWROOM_CONTROLS + "/BuyButton",
            "QuantidadeCarros": CAR_SLOTS - 1,
            "CameraSeleçao": SHOWROOM_CAMERA,
            "CarrosSpawnados": 0,
            "AvisoLimiteCarros": SHOWROOM_CONTROLS + "/LimitWarning",
            "AvisoCarroComprado": SHOWROOM_CONTROLS + "/BoughtNotice",
            "Personagem": CHARACTER,
            "CamPerso": CHARACTER_CAMERA,
            "CanvasPerso": CHARACTER_CONTROLS,
            "CarrosConsecionaria": SHOWROOM,
            "CanvasConsecionaria": SHOWROOM_CONTROLS,
            "CarrosComprados": [False] * CAR_SLOTS,
            "ScriptGaragem": GARAGE_NAME,
        },
    }
    dealer = DEALERSHIP_NAME + ":SelectionCar."
    # The models share the turntable in the middle of the showroom; only the selected one shows.
    models = [
        obj(slot_name("Model", k), [0, 0.2, 0], active=(k == 0)) for k in range(CAR_SLOTS)
    ]
    # The controls float in front of the showroom camera, laid out as on the screen.
    controls = [
        obj("PreviousButton", [-0.6, -0.3, 1], [button()]),
        obj("NextButton", [0.6, -0.3, 1], [button()]),
        obj("BuyButton", [0, -0.45, 1],
            [button([dealer + "Iniciar", dealer + "AcoountSpawns"])]),
        # Shown in place of the buy button while three cars stand in the world.
        obj("LimitWarning", [0, -0.45, 1], [image([1, 0.2, 0.1, 1])], active=False),
        # "Already bought": shown through the image's enabled flag.
        obj("BoughtNotice", [0, 0.35, 1], [image([1, 0.8, 0, 1], enabled=False)]),
        obj("LeaveButton", [-0.8, 0.4, 1], [button(to_character())]),
    ]
    return obj(
        DEALERSHIP_NAME,
        DEALERSHIP,
        [selection_car],
        [
            obj("Showroom", [0, 0, 6], children=models, active=False),
            obj("Camera", [0, 1.6, 0], rotation=[8, 0, 0], active=False),
            obj("Controls", [0, 1.6, 0], children=controls, active=False),
        ],
    )


def character():
    controls = [
        obj("Joystick", [-0.7, -0.4, 1], [image([1, 1, 1, 0.5])]),
        obj("EnterDealershipButton", [0.7, -0.4, 1],
            [button(to_showroom() + [DEALERSHIP_NAME + ":SelectionCar.EntrarConsecionaria"])]),
    ]
    return obj(
        CHARACTER,
        SQUARE,
        [{"type": "Body", "fields": {"radius": 0.4}}],
        [
            obj("Camera", [0, 1.8, -4], rotation=[12, 0, 0]),
            obj("Controls", [0, 1.8, -3], children=controls),
        ],
    )


def parking_lot():
    # Two rows of ten bays, 3 m wide and 6 m apart; a car stands in its bay once bought.
    cars = [
        obj(slot_name("Car", k), [3 * (k % 10), 0, 6 * (k // 10)], active=False)
        for k in range(CAR_SLOTS)
    ]
    return obj(PLAYER_CARS, PARKING_LOT, children=cars)


def garage():
    garagem = {
        "type": "Garagem",
        "fields": {
            "Script": DEALERSHIP_NAME,
            "CarrosDrop": [False] * CAR_SLOTS,
            "GroupsCarros1": [GARAGE_NAME + "/" + slot_name("Group", k) for k in range(CAR_SLOTS)],
        },
    }
    # A group for each slot, shown while its car is owned; its sell button sells that slot only.
    groups = [
        obj(
            slot_name("Group", k),
            [2.5 * (k % 10), 0, 4 * (k // 10)],
            [image([0.2, 0.2, 0.25, 1])],
            [obj("SellButton", [0, 1.2, 0],
                 [button(["{}:Garagem.{}".format(GARAGE_NAME, slot_name("Venda", k))])])],
            active=False,
        )
        for k in range(CAR_SLOTS)
    ]
    return obj(GARAGE_NAME, GARAGE, [garagem], groups)


def city():
    return {
        "scene": "City",
        "objects": [dealership(), character(), parking_lot(), garage()],
    }


# JSON with two-space indents, keys in the order written above, and arrays of plain values
# (positions, colours, flags) on one line, or ten to a line when longer, so that the file reads
# well and diffs stay small.
PLAIN_PER_LINE = 10


def dump(value, indent=0):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [
            "{}{}: {}".format(inner, scalar(k), dump(v, indent + 1)) for k, v in value.items()
        ]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list, str)) for v in value):
            if len(value) <= PLAIN_PER_LINE:
                return "[" + ", ".join(scalar(v) for v in value) + "]"
            rows = [
                inner + ", ".join(scalar(v) for v in value[i:i + PLAIN_PER_LINE])
                for i in range(0, len(value), PLAIN_PER_LINE)
            ]
            return "[\n" + ",\n".join(rows) + "\n" + pad + "]"
        items = [inner + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return scalar(value)


def scalar(value):
    if value is True:
        return "true"
    if value is False:
        return "false"
    if value is None:
        return "null"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, str):
        out = '"'
        for ch in value:
            if ch in '"\\':
                out += "\\" + ch
            elif ord(ch) < 0x20:
                out += "\\u{:04x}".format(ord(ch))
            else:
                out += ch
        return out + '"'
    raise TypeError("cannot write {!r}".format(value))


def render():
    return dump(city()) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Write the City scene.")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out", metavar="FILE", help="write the scene to FILE")
    group.add_argument("--check", metavar="FILE", help="exit 1 if FILE differs from the scene")
    args = parser.parse_args(argv)
    text = render()
    if args.out:
        with open(args.out, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        return 0
    try:
        with open(args.check, encoding="utf-8", newline="") as f:
            current = f.read()
    except OSError as e:
        print("{}: cannot read: {}".format(args.check, e.strerror), file=sys.stderr)
        return 1
    if current != text:
        print("{} differs from what tools/make_city.py writes; run "
              "python3 tools/make_city.py --out {}".format(args.check, args.check),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
