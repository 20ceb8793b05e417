#!/usr/bin/env python3
"""Writes scenes/City.json, the first world of the game.

The game opens on the main menu, where the player picks one of the twenty cars and starts with
it. The city has a square where the walking character starts, a dealership with a showroom of the
twenty car models, a parking lot where the player's cars stand (each can be boarded and left), a
garage with a bay for each of the twenty car slots, each bay holding the button that sells its
car, a customisation workshop with its five shop panels, a wheel picker and a box picker, an
elevator, spinning props, an information kiosk that offers its button nearby, a shop entrance
that swaps the walking controls for the shop's, trees culled by their distance from the player,
the settings menu, a link to the game's web page and the road to the highway scene.

It is also a place to drive and walk in: level ground, an avenue with the square on it, side
roads to every place of the game, kerbs, walls and town blocks that cars and the character
collide with, twenty cars on four wheels and a character that walks. The town's layout and the
routes left open for driving and walking are set out above town() below.

Usage:
  python3 tools/make_city.py --out scenes/City.json     # write the scene
  python3 tools/make_city.py --check scenes/City.json   # exit 1 if the file is not what we write

The output depends on nothing but this script and scene_writer.py beside it, so the committed
scene can be checked against it.
"""

import sys

import car_models
import city_looks
from car_models import MODELS
from scene_writer import (box_collider, main, obj, plane_collider, post, renderer, run_along_x,
                          run_along_z, shape, solid, spans, surface, vec)

CAR_SLOTS = 20  # every per-car array holds the twenty slots, 0 to 19

# Where things stand in the city, in metres: y is up, and a player facing +Z has +X on the left
# (the physics layer's axes). Every position below is on the ground, y = 0, unless it says.
SQUARE = [0, 0, 0]
DEALERSHIP = [40, 0, 12]
PARKING_LOT = [20, 0, -15]
GARAGE = [-30, 0, 20]
# The garage's hall, x -36..-6 and z 15..31 (see the plan below): its middle and its volume.
HALL_CENTRE = (-21, 23)
HALL_SIZE = [30, 4, 16]
MAIN_MENU = [0, 30, -40]
WORKSHOP = [-30, 0, -25]
ELEVATOR = [60, 0, -10]
KIOSK = [8, 0, 6]
SETTINGS = [0, 0, 0]
HIGHWAY_EXIT = [0, 0, 80]
PAINT_SHOP = [-48, 0, -25]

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
GARAGE_SALES = GARAGE_NAME + "/Sales"
MAIN_MENU_NAME = "MainMenu"
WORKSHOP_NAME = "Workshop"
PANEL_OPTIONS = 11  # each shop panel offers eleven options
WHEEL_STYLES = 18   # the wheel picker's choices, four wheels each
WHEEL_CORNERS = [("FrontLeft", [-0.8, 0.35, 1.3]), ("FrontRight", [0.8, 0.35, 1.3]),
                 ("RearLeft", [-0.8, 0.35, -1.3]), ("RearRight", [0.8, 0.35, -1.3])]
BOXES = 5
# The workshop's show car, in the hall's frame: a little left of the middle and towards the
# door, so that a player in the doorway sees it beside themselves, not behind; turned about Y
# to show its front and its left side, wheels and roof in view.
SHOW_CAR_PLACE = [-0.8, 0, 1]
SHOW_CAR_TURN = 55


# The world cars: small cars of 1000 kg on the physics layer's default engine, brakes and
# springs, written out so that the scene says what it drives; each car's chassis box, wheel
# places and wheel radius come from its own model (car_models). A car's position is the centre
# of its chassis box.
VEHICLE = {"massKg": 1000, "engineForceN": 1700, "brakeForceN": 2500, "maxSteerDeg": 42,
           "suspensionRest": 0.3}
# Where that chassis centre rests above level ground, its springs loaded: cars stand there, so
# that they are on their wheels from the first frame and a scenario's `move` of a car names it.
RIDE_HEIGHT = 0.76


def vehicle_fields(model):
    fields = dict(VEHICLE)
    fields["wheelRadius"] = model.wheel_radius
    fields["size"] = car_models.chassis_size(model)
    return fields


# The walking character, on the physics layer's defaults: a capsule 1.8 m tall.
CHARACTER_MOTOR = {"walkSpeed": 4, "radius": 0.35, "height": 1.8}
LINK_URL = "https://example.org/rodovia"


def camera():
    """A view; the first active one in scene order is the window's."""
    return {"type": "Camera"}


# The names over the places a player can go, as the kiosk's welcome calls them, and where each
# hangs: over the place's door (world x, z), a little above the door's top like a shop's sign
# (metres), where a walking or driving player's view along the avenue finds it.
SIGNS = {
    "Dealership": ("Concessionária", (40, 8), 4.5),
    "Garage": ("Garagem", (-20, 15), 4),
    "Workshop": ("Oficina", (-30, -20), 4),
    "PaintShop": ("Pintura", (-48, -20), 4),
    "Kiosk": ("Quiosque", (8, 6), 4.2),
    "Elevator": ("Elevador", (62, -10), 4),
    # Under the exit's board on its gantry.
    "HighwayExit": ("Saída para a rodovia", (0, 80), 3.4),
}


def signpost(place, origin):
    """The child of a place that carries its sign, at its door, in the place's own frame."""
    label, (x, z), height = SIGNS[place]
    return obj("Signpost", vec(x - origin[0], 0, z - origin[2]),
               [{"type": "Sign", "fields": {"label": label, "height": height}}])


def slot_name(prefix, slot):
    return "{}{}".format(prefix, slot + 1)


# The screen. UI elements are laid out in pixels of a 1280 x 720 reference screen, each from an
# anchor, and the window scales them. The screen is shared out so that the screens a player can
# see together never put two clickable elements on one spot:
#   top band: the banner ad in the middle (320 x 50); where cars are chosen (the main menu and
#     the showroom), the row of the five unlock buttons above the centre (UNLOCK_ROW_TOP);
#   left column (LEFT): the music panel, and the garage's owned cars under it;
#   bottom-left corner: the walking and driving pad, which the window draws for touch (PAD);
#   right column (RIGHT): the settings button (in the dealership and in a car, the leave
#     button) at the top with the settings menu under it, the walking actions at the bottom;
#   centre (CENTRE, from CENTRE_TOP down): the screen of where the player is: the main menu, the
#     dealership, the workshop, the paint shop, the elevator or the kiosk, each shown only there
#     (a zone's trigger shows it while a body stands in the zone). A car slot's lock cover lies
#     over what it locks there: the car's choice on the main menu, the car on show in the
#     showroom.
REFERENCE_WIDTH = 1280
LEFT = (16, 336)
RIGHT = (984, 1264)
CENTRE = (352, 968)
UNLOCK_ROW_TOP = 190
CENTRE_TOP = 224
PAD = [40, 40, 220, 220]  # from the bottom-left corner; the window's touch pad sits here


def layout(rect, anchor="top-left"):
    """The layout fields of a UI element: its rect [x, y, w, h] from its anchor."""
    fields = {"rect": list(rect)}
    if anchor != "top-left":
        fields["anchor"] = anchor
    return fields


def middle(x, y, w, h, edge="top"):
    """A rect given by its left edge on the reference screen, kept at its place relative to the
    screen's middle (anchored "top" or "bottom"), so that a wider window keeps it centred."""
    return layout([x + w // 2 - REFERENCE_WIDTH // 2, y, w, h], edge)


def button(bindings=None, enabled=True, label=None, place=None):
    c = {"type": "UiButton"}
    if not enabled:
        c["enabled"] = False
    fields = {}
    if label is not None:
        fields["label"] = label
    fields.update(place or {})
    if fields:
        c["fields"] = fields
    if bindings:
        c["onClick"] = bindings
    return c


def image(color, enabled=True, place=None, label=None):
    c = {"type": "UiImage"}
    if not enabled:
        c["enabled"] = False
    c["fields"] = dict({"color": color}, **(place or {}))
    if label is not None:
        c["fields"]["label"] = label
    return c


def text(words, place):
    return {"type": "UiText", "fields": dict({"text": words}, **place)}


# The walking controls' pad picture, which a zone's trigger hides while its screen shows.
JOYSTICK = CHARACTER_CONTROLS + "/Joystick"


def zone_trigger(shows):
    return {"type": "Trigger", "fields": {"Objeto": shows, "MobileDrag": JOYSTICK}}


def set_active(path, active):
    return "{}:setActive({})".format(path, "true" if active else "false")


# Showing the showroom and hiding the character, or the reverse. A purchase returns to the
# character by itself (SelectionCar.Iniciar); leaving without buying takes these bindings.
# The showroom's screen is the dealership's alone: the garage's sale cards (which its hall's
# trigger shows while a body stands there, a parked car too) go with the character, until a body
# next enters the hall.
def to_showroom():
    return [set_active(p, True) for p in (SHOWROOM, SHOWROOM_CAMERA, SHOWROOM_CONTROLS)] + [
        set_active(p, False) for p in (CHARACTER, CHARACTER_CAMERA, CHARACTER_CONTROLS,
                                       GARAGE_SALES)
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
    # The models share the turntable in the middle of the showroom; only the selected one shows,
    # turned to show its front and side to the showroom camera at the door. Each stands on its
    # wheels on the turntable, in the paint it is sold in.
    # On the screen, each model carries its number over the turntable and its slot's lock cover
    # over the car, so both show with the car on show.
    models = [
        obj(slot_name("Model", k), [0, 0.2, 0], active=(k == 0), rotation=[0, 215, 0],
            children=[obj("Car", [0, RIDE_HEIGHT, 0],
                          [car_models.body(model, car_models.factory_paint_name(k))],
                          car_models.parts(model, car_models.factory_paint_name(k))
                          + car_models.wheels(model, car_models.wheel_places(model, RIDE_HEIGHT,
                                                                             sag=0))),
                      obj("Number", [0, 2, 0],
                          [text("Carro {}".format(k + 1),
                                middle(CENTRE[0], CENTRE_TOP, 616, 36))]),
                      showroom_lock(k)])
        for k, model in enumerate(MODELS)
    ]
    # The controls float in front of the showroom camera. On the screen: the previous, buy and
    # next buttons along the bottom of the centre, the leave button at the top right.
    buy_place = middle(562, 40, 196, 64, "bottom")
    controls = [
        obj("PreviousButton", [-0.6, -0.3, 1],
            [button(label="Anterior", place=middle(352, 40, 196, 64, "bottom"))]),
        obj("NextButton", [0.6, -0.3, 1],
            [button(label="Próximo", place=middle(772, 40, 196, 64, "bottom"))]),
        obj("BuyButton", [0, -0.45, 1],
            [button([dealer + "Iniciar", dealer + "AcoountSpawns"], label="Comprar",
                    place=buy_place)]),
        # Shown in place of the buy button while three cars stand in the world, its words on
        # its own backing.
        obj("LimitWarning", [0, -0.45, 1],
            [image([0.75, 0.15, 0.1, 1], place=buy_place, label="Limite: 3 carros")],
            active=False),
        # "Already bought": shown through the image's enabled flag, a gold bar with its words
        # over the buy button (which the dealership disables meanwhile).
        obj("BoughtNotice", [0, 0.35, 1],
            [image([1, 0.8, 0, 1], enabled=False, place=middle(562, 112, 196, 32, "bottom"),
                   label="Carro comprado!")]),
        obj("LeaveButton", [-0.8, 0.4, 1],
            [button(to_character(), label="Sair", place=layout([16, 16, 160, 52], "top-right"))]),
        unlock_flag_buttons(),
    ]
    # The showroom's lock covers, one on each model; the menu's are the ads manager's.
    covers = {"type": "AnunciosSeleçao",
              "fields": {"Blocks": [SHOWROOM + "/" + slot_name("Model", k) + "/Lock"
                                    for k in range(CAR_SLOTS)]}}
    return obj(
        DEALERSHIP_NAME,
        DEALERSHIP,
        [selection_car, covers],
        [
            obj("Showroom", [0, 0, 6], children=models, active=False),
            obj("Camera", [0, 1.6, 0], [camera()], rotation=[8, 0, 0], active=False),
            obj("Controls", [0, 1.6, 0], children=controls, active=False),
            signpost(DEALERSHIP_NAME, DEALERSHIP),
        ],
    )


def character():
    # The pad's picture in the bottom-left corner, the dealership at the bottom of the right
    # column, the settings at its top.
    controls = [
        obj("Joystick", [-0.7, -0.4, 1],
            [image([1, 1, 1, 0.15], place=layout(PAD, "bottom-left"))]),
        obj("EnterDealershipButton", [0.7, -0.4, 1],
            [button(to_showroom() + [DEALERSHIP_NAME + ":SelectionCar.EntrarConsecionaria"],
                    label="Concessionária", place=layout([16, 24, 280, 64], "bottom-right"))]),
        obj("SettingsButton", [0.8, 0.45, 1],
            [button([set_active("Settings/Menu", True)], label="Ajustes",
                    place=layout([16, 16, 160, 52], "top-right"))]),
    ]
    # The character, its camera and its controls wait behind the main menu until a start.
    character = obj(
        CHARACTER,
        SQUARE,
        [{"type": "CharacterMotor", "fields": dict(CHARACTER_MOTOR)},
         {"type": "Body", "fields": {"radius": 0.4}}],
        city_looks.character() + [
            # Behind and above the character, looking over it along where it walks (the
            # character turns to face its way).
            obj("Camera", [0, 3, -5], [camera()], rotation=[10, 0, 0], active=False),
            obj("Controls", [0, 1.8, -3], children=controls, active=False),
        ],
        active=False,
    )
    character["tag"] = "Player"  # distance culling measures from here
    return character


# Where the walking action of the place the player stands at goes (boarding at a car's door,
# the kiosk's information, the road out): over the dealership button; one shows at a time.
ACTION_PLACE = layout([16, 104, 280, 56], "bottom-right")


def above_ground(x, y, z):
    """A point on a car that stands at the ride height, placed by its height above the ground:
    the door point is on the ground, so the character leaves the car on its feet."""
    return vec(x, y - RIDE_HEIGHT, z)


def player_car(k):
    """A drivable car: its controller, boarding and leaving, its driving camera and controls,
    and the door point where the character stands after leaving it."""
    path = PLAYER_CARS + "/" + slot_name("Car", k)
    unlock = {
        "type": "UnlockVehicle",
        "fields": {
            "VehicleCanvas": path + "/DriveControls",
            "CameraPersonagem": CHARACTER_CAMERA,
            "CameraCarro": path + "/DriveCamera",
            "CanvasPersonagem": CHARACTER_CONTROLS,
            "Personagem": CHARACTER,
            "Target": path + "/DoorPoint",
            "Target1": CHARACTER,
        },
    }
    drive_controls = [
        obj("Steering", [-0.7, -0.4, 1],
            [image([1, 1, 1, 0.15], place=layout(PAD, "bottom-left"))]),
        obj("LeaveButton", [0.8, 0.4, 1],
            [button([path + ":UnlockVehicle.Block", set_active(path + "/Marker/Ball", True)],
                    label="Sair",
                    place=layout([16, 16, 160, 52], "top-right"))]),
    ]
    # The board button is offered only while the character stands at the car; from further away
    # a marker over the roof shows where the car is. The volume reaches half a bay to each side,
    # so the cars in the next bays do not touch it, and it sees the walking character alone: a
    # car driven up to this one offers no boarding.
    nearby = {"type": "Trigger",
              "fields": {"Objeto": path + "/BoardButton", "MobileDrag": path + "/Marker"}}
    vehicle = {"type": "VehicleController", "enabled": False, "fields": vehicle_fields(MODELS[k])}
    return obj(
        slot_name("Car", k),
        [3 * (k % 10), RIDE_HEIGHT, 6 * (k // 10)],
        [vehicle, unlock,
         {"type": "Body", "fields": {"radius": 1.2}},
         {"type": "TriggerVolume",
          "fields": {"shape": "box", "size": [3, 2, MODELS[k].length + 1.2],
                     "bodies": "character"}}, nearby,
         car_models.body(MODELS[k], car_models.paint_name(k))],
        [
            obj("BoardButton", above_ground(-1.2, 1.2, 0),
                [button([path + ":UnlockVehicle.Unlock", set_active(path + "/Marker/Ball", False)],
                        label="Entrar", place=ACTION_PLACE)],
                active=False),
            # In the world over the roof, where the player finds the car from afar (not on the
            # screen, which the showroom and the menus have to themselves). The trigger swaps the
            # marker with the board button; the ball in it goes while the car is driven, so the
            # chase camera does not see it over the roof.
            obj("Marker", above_ground(0, 2.6, 0), children=[
                obj("Ball", [0, 0, 0], [renderer("sphere", [0.5, 0.5, 0.5], "CarMarker")])]),
            obj("DoorPoint", above_ground(-1.5, 0, 0)),
            obj("DriveCamera", above_ground(0, 2.2, -6), [camera()], rotation=[10, 0, 0],
                active=False),
            obj("DriveControls", above_ground(0, 2.2, -5), children=drive_controls,
                active=False),
        ]
        # Drawn as model k in its own paint, on its own chassis and wheels; the physics layer
        # moves the wheels with their springs and turns them.
        + car_models.parts(MODELS[k], car_models.paint_name(k))
        + car_models.wheels(MODELS[k], car_models.wheel_places(MODELS[k], RIDE_HEIGHT)),
        active=False,
    )


def parking_lot():
    # Two rows of ten bays, 3 m wide and 6 m apart; a car stands in its bay once bought.
    return obj(PLAYER_CARS, PARKING_LOT, children=[player_car(k) for k in range(CAR_SLOTS)])


def main_menu():
    menu = {
        "type": "SelectionCarMenu",
        "fields": {
            "IndexVehicle": 0,
            "Script": DEALERSHIP_NAME,
            "CameraMenu": MAIN_MENU_NAME + "/Camera",
            "CanvasMenu": MAIN_MENU_NAME + "/Controls",
            "BotoesIniciar": [MAIN_MENU_NAME + "/Controls/" + slot_name("StartCar", k)
                              for k in range(CAR_SLOTS)],
            "ScriptGaragem": GARAGE_NAME,
        },
    }
    menu_path = MAIN_MENU_NAME + ":SelectionCarMenu."
    # Twenty choices in four columns in the centre; the start button of the chosen car below.
    title = obj("Title", [0, 0.4, 1],
                [text("Escolha o seu carro", middle(CENTRE[0], CENTRE_TOP, 616, 40))])
    def choice(k):
        return [CENTRE[0] + 158 * (k % 4), CENTRE_TOP + 48 + 60 * (k // 4), 142, 50]

    choices = [
        obj(slot_name("ChooseCar", k), [-0.95 + 0.1 * k, 0.2, 1],
            [button([menu_path + slot_name("Carro", k)], label="Carro {}".format(k + 1),
                    place=middle(*choice(k)))])
        for k in range(CAR_SLOTS)
    ]
    # Over the choices, drawn after them: each locked car's cover, and what the covers mean.
    locks = obj("AdLocks", [0, 0, 0], children=[
        obj("Title", [0, 0.6, 0],
            [text("Carros bloqueados: assista a um anúncio para liberar",
                  middle(CENTRE[0], UNLOCK_ROW_TOP - 30, 616, 22))])]
        + [menu_lock(k, choice(k)) for k in range(CAR_SLOTS)])
    starts = [
        obj(slot_name("StartCar", k), [0, -0.3, 1],
            [button([menu_path + "Iniciar"], label="Começar com o carro {}".format(k + 1),
                    place=middle(450, 56, 420, 72, "bottom"))],
            active=(k == 0))
        for k in range(CAR_SLOTS)
    ]
    return obj(
        MAIN_MENU_NAME,
        MAIN_MENU,
        [menu],
        [
            obj("Camera", [0, 0, 0], [camera()], rotation=[35, 0, 0]),
            obj("Controls", [0, 0, 1],
                children=[title] + choices + starts + [locks, unlock_flag_buttons()]),
        ],
    )


# The five shop panels: a class, the names of its eleven operations and what it sells.
SHOP_PANELS = [
    ("Paint", "PinturaTodosCarros", ["Pintura{}".format(n) for n in range(1, 12)]),
    ("Pattern", "PadraoPinturaCarros", ["Padrao{}".format(n) for n in range(1, 12)]),
    ("Sticker", "AdesivoTodosCarros", ["Adesivo{}".format(n) for n in range(1, 12)]),
    ("SoundKit", "LojadeSomTodosCarros", ["LojaDeSom{}".format(n) for n in range(1, 12)]),
    ("Part", "OficinaTodosCarros", ["B{:02}".format(n) for n in range(1, 12)]),
]


# What each panel's options put on the workshop's show car.
OPTION_LOOKS = {"Paint": city_looks.paint_option, "Pattern": city_looks.pattern_option,
                "Sticker": city_looks.sticker_option, "SoundKit": city_looks.sound_kit_option,
                "Part": city_looks.part_option}


# What the player reads over each panel's row of options.
PANEL_TITLES = {"Paint": "Pintura", "Pattern": "Padrão", "Sticker": "Adesivo",
                "SoundKit": "Kit de som", "Part": "Peça"}


def workshop_panel_place(row):
    """Where the workshop's panel `row` lies: the first three down the left column, under the
    music panel and above the pad's corner (where the driving controls come while a car is in
    the hall); the last two right of the show car in the middle, left of the settings menu.
    Returns the rect of an element at column k of the panel (x from the panel's left edge),
    the panel's top and the width and height of its option buttons."""
    if row < 3:
        top = 128 + 108 * row

        def left(dx, y, w, h, k):
            return layout([LEFT[0] + dx * k, y, w, h])
        return left, top, (48, 40)
    top = 244 + 100 * (row - 3)

    def beside(dx, y, w, h, k):
        return middle(CENTRE[0] + 350 + dx * k, y, w, h)
    return beside, top, (38, 38)


def workshop():
    """The customisation workshop: a show car, the five panels with the option each
    shows on the car, the wheel and box pickers, and the shop's own controls."""
    car_path = WORKSHOP_NAME + "/ShowCar"
    panels = []
    car_parts = []
    for row, (name, cls, operations) in enumerate(SHOP_PANELS):
        # What the panel shows on the car: one object per option, the first one to begin with.
        looks = OPTION_LOOKS[name]
        car_parts.append(obj(name, [0, 0, 0], children=[
            obj("{}{}".format(name, n + 1), [0, 0.6, 0], active=(n == 0),
                children=looks(n, 0.6))
            for n in range(PANEL_OPTIONS)]))
        panel_component = {
            "type": cls,
            "fields": {"Botoes": ["{}/{}/{}{}".format(car_path, name, name, n + 1)
                                  for n in range(PANEL_OPTIONS)]},
        }
        # On the screen, the panel's eleven options in two rows under its title, beside the
        # show car in the middle, so that it stays in sight.
        place, top, (w, h) = workshop_panel_place(row)
        buttons = [
            obj("Option{}".format(n + 1), [-0.9 + 0.16 * n, 0.5 - 0.2 * row, 1],
                [button(["{}/Panels/{}:{}.{}".format(WORKSHOP_NAME, name, cls, op)],
                        label=str(n + 1),
                        place=place(w + 6, top + 18 + (h + 4) * (n // 6), w, h, n % 6))])
            for n, op in enumerate(operations)
        ]
        title = obj("Title", [0, 0, 0],
                    [text(PANEL_TITLES[name], place(0, top, 6 * w + 30, 16, 0))])
        panels.append(obj(name, [0, 0, 0], [panel_component], [title] + buttons))

    wheel_paths = []
    wheel_sets = []
    for style in range(WHEEL_STYLES):
        set_name = "Style{}".format(style + 1)
        wheels = []
        for corner, position in WHEEL_CORNERS:
            outwards = -1 if position[0] < 0 else 1
            wheels.append(obj(corner, position, active=(style == 0),
                              children=city_looks.wheel_style(style, outwards)))
            wheel_paths.append("{}/Wheels/{}/{}".format(car_path, set_name, corner))
        wheel_sets.append(obj(set_name, [0, 0, 0], children=wheels))
    wheel_picker = {
        "type": "SeleçaoRodas",
        "fields": {
            "Rodas": wheel_paths,
            "RodasIndex": 0,
            "BotaoProximo": WORKSHOP_NAME + "/ShopControls/NextWheels",
            "BotaoAnterior": WORKSHOP_NAME + "/ShopControls/PreviousWheels",
            "QuantidadeFrente": WHEEL_STYLES - 1,
            "QuantidadeTraz": 0,
        },
    }
    box_picker = {
        "type": "SelectionCaixas",
        "fields": {
            "Caixas": ["{}/Boxes/Box{}".format(car_path, n + 1) for n in range(BOXES)],
            "Index": 0,
            "QuantidadeCaixas": BOXES - 1,
            "BotaoProximo": WORKSHOP_NAME + "/ShopControls/NextBox",
            "BotaoAnterior": WORKSHOP_NAME + "/ShopControls/PreviousBox",
        },
    }
    box_place = [0, 0.8, -1.8]
    boxes = [obj("Box{}".format(n + 1), box_place, active=(n == 0),
                 children=city_looks.cargo_box(n, box_place, city_looks.show_car_roof()))
             for n in range(BOXES)]
    picker_path = car_path + ":"
    # Along the bottom of the middle, under the show car: the wheels' steps, then the box's.
    def step(n):
        return middle(CENTRE[0] + 155 * n, 24, 150, 52, edge="bottom")
    shop_controls = [
        obj("PreviousWheels", [-0.9, -0.6, 1], [button(label="Rodas anteriores", place=step(0))]),
        obj("NextWheels", [-0.6, -0.6, 1], [button(label="Próximas rodas", place=step(1))]),
        obj("PreviousBox", [0.6, -0.6, 1],
            [button([picker_path + "SelectionCaixas.Anterior"], label="Caixa anterior",
                    place=step(2))]),
        obj("NextBox", [0.9, -0.6, 1],
            [button([picker_path + "SelectionCaixas.Proximo"], label="Próxima caixa",
                    place=step(3))]),
    ]
    # Walking into the shop swaps the character's joystick for the shop's controls.
    entrance = {
        "type": "Trigger",
        "fields": {"Objeto": WORKSHOP_NAME + "/ShopControls",
                   "MobileDrag": CHARACTER_CONTROLS + "/Joystick"},
    }
    return obj(
        WORKSHOP_NAME,
        WORKSHOP,
        children=[
            obj("ShowCar", SHOW_CAR_PLACE, [wheel_picker, box_picker],
                [city_looks.show_car_body()] + car_parts + [
                    obj("Wheels", [0, 0, 0], children=wheel_sets),
                    obj("Boxes", [0, 0, 0], children=boxes),
                ], rotation=[0, SHOW_CAR_TURN, 0]),
            # The panels show, with the shop's controls, while a body stands anywhere in the
            # hall or in its doorway.
            obj("Panels", [0, 1.6, -3], children=panels, active=False),
            obj("ShopControls", [0, 1.6, -3], children=shop_controls, active=False),
            obj("Zone", [0, 0, -1],
                [{"type": "TriggerVolume", "fields": {"shape": "box", "size": [12, 4, 16]}},
                 entrance, zone_trigger(WORKSHOP_NAME + "/Panels")]),
            signpost(WORKSHOP_NAME, WORKSHOP),
        ],
    )


# The elevator's cabin rises this far, to the upper floor's landing, in ELEVATOR_RIDE seconds.
ELEVATOR_RISE = 6.0
ELEVATOR_RIDE = 4.0


def elevator_animation():
    """The cabin's ride: "Subir" takes it up to the upper floor with the up light lit, "Descer"
    down to the ground with the down light lit, each going on from wherever the cabin is; "State"
    (a body left the cabin) holds it where it is."""
    def ride(name, up):
        start, end = (0, ELEVATOR_RISE) if up else (ELEVATOR_RISE, 0)
        lit, dim = ("up", "down") if up else ("down", "up")
        return {"name": name, "length": ELEVATOR_RIDE, "tracks": [
            {"path": "Cabin", "interpolation": "smooth",
             "keys": [[0, [0, start, 0]], [ELEVATOR_RIDE, [0, end, 0]]]},
            {"path": "Cabin/" + lit.capitalize() + "LightLit",
             "keys": [[0, city_looks.elevator_light(lit, True)]]},
            {"path": "Cabin/" + dim.capitalize() + "LightLit",
             "keys": [[0, city_looks.elevator_light(dim, False)]]},
        ]}

    return {"type": "AnimationController", "fields": {
        "clips": [ride("Up", True), ride("Down", False)],
        "states": [
            {"name": "GoingUp", "clip": "Up", "when": "Subir", "transition": 0.3,
             "from": "nearest"},
            {"name": "GoingDown", "clip": "Down", "when": "Descer", "transition": 0.3,
             "from": "nearest"},
            {"name": "Held", "when": "State", "transition": 0},
        ]}}


def elevator():
    path = "Elevator"
    cabin = path + "/Cabin"
    # The cabin carries what goes up and down with it: its volume (leaving it puts the elevator
    # in its resting state) and the buttons that show while a body stands in it.
    lift = [
        {"type": "TriggerVolume", "fields": {"shape": "box", "size": [3, 3, 3]}},
        {"type": "Elevador", "fields": {"Anim": path, "Boleanas": [False, False, True]}},
        zone_trigger(path + "/UpButton"),
        zone_trigger(path + "/DownButton"),
    ]
    return obj(path, ELEVATOR, [elevator_animation()], city_looks.elevator_cabin(lift) + [
        obj("UpButton", [1.6, 1.2, 0],
            [button([cabin + ":Elevador.OpenElevador"], label="Subir",
                    place=middle(CENTRE[0], 300, 300, 64))], active=False),
        obj("DownButton", [1.6, 0.9, 0],
            [button([cabin + ":Elevador.CloseElevador"], label="Descer",
                    place=middle(CENTRE[0] + 316, 300, 300, 64))], active=False),
        # At each floor's door, outside the cabin, a button that calls it there: a player who
        # left it upstairs and came down some other way (a jump off the landing) is not stranded.
        elevator_call(path, "CallDown", 0.0, ":Elevador.CloseElevador"),
        elevator_call(path, "CallUp", ELEVATOR_RISE, ":Elevador.OpenElevador"),
        signpost(path, ELEVATOR),
    ])


def elevator_call(path, name, floor, operation):
    """A zone for someone on foot in front of the cabin's door on a floor, showing a button that
    sends the cabin there."""
    zone = path + "/" + name
    return obj(name, [3.5, floor + 1.5, 0], [
        {"type": "TriggerVolume",
         "fields": {"shape": "box", "size": [3, 3, 4], "bodies": "character"}},
        zone_trigger(zone + "/Button"),
    ], [obj("Button", [0, 0, 0],
            [button([path + "/Cabin" + operation], label="Chamar o elevador",
                    place=middle(CENTRE[0] + 158, 560, 300, 64))], active=False)])


# Where the trees stand: on grass along the streets and round the town, clear of every road,
# hall and block. Tree1 and Tree11 keep the far corners of the town's south side.
TREES = [(-60, -60), (-48, -60), (-36, -60), (-26, -54), (16, -52), (30, -50), (44, -50),
         (56, -46), (-20, -8), (-44, -8), (60, -60), (-56, -8), (-6, -13), (53, -9), (76, -9),
         (-56, 9), (-44, 9), (-30, 9), (21, 9), (53, 7.5), (76, 7), (8, 24), (8, 44), (-7, 44),
         (8, 64), (-8, 64), (-8, 35), (-52, 34), (66, -20), (84, 20), (-66, 20), (-66, -30),
         (30, 40)]
TREE_CLEARANCE = 2.2  # metres from a tree's foot to the nearest road, hall or block


def occupied():
    """Every paved area and every building's footprint, as (x0, x1, z0, z1)."""
    kx, _, kz = KIOSK
    mx, _, mz = MUSIC_PLAYER
    wx, wz, wr, _ = WINDMILL_TOWER
    return ([AVENUE, SQUARE_AREA, NORTH_ROAD, DEALERSHIP_DRIVE, GARAGE_DRIVE, WORKSHOP_ROAD,
             FORECOURT, LOT, ELEVATOR_WALK]
            + [h[1] for h in HALLS] + [b[1] for b in BLOCKS]
            + [(kx - 1, kx + 1, kz - 1, kz + 1), (mx - 1, mx + 1, mz - 1, mz + 1),
               (wx - wr, wx + wr, wz - wr, wz + wr)])


def clear_of(place, areas, margin):
    x, z = place
    for x0, x1, z0, z1 in areas:
        dx = max(x0 - x, 0, x - x1)
        dz = max(z0 - z, 0, z - z1)
        if dx * dx + dz * dz < margin * margin:
            return False
    return True


def props():
    """Spinning props, and trees lining the streets that are culled by their distance from the
    player."""
    areas = occupied()
    for place in TREES:
        if not clear_of(place, areas, TREE_CLEARANCE):
            raise ValueError("a tree at {} stands on a road or in a building".format(place))
    trees = [obj("Tree{}".format(n + 1), vec(x, 0, z),
                 children=city_looks.tree(0.8 + 0.1 * (n % 5)))
             for n, (x, z) in enumerate(TREES)]
    culling = {
        "type": "Otimizacao",
        "fields": {"_OBJETOS": ["Props/Trees/" + t["name"] for t in trees],
                   "DistanciaMaxima": 100},
    }
    wx, wz, _, wh = WINDMILL_TOWER
    return obj("Props", [0, 0, 0], [culling], [
        # The rotor turns about the windmill's own Z, which faces the square.
        obj("Windmill", vec(wx, wh + 1, wz), [{"type": "Rotacao", "fields": {"velocidade": 6}}],
            city_looks.windmill_rotor(), rotation=[0, WINDMILL_FACING, 0]),
        obj("DealershipSign", DEALERSHIP_SIGN, [{"type": "Rotacao"}],
            city_looks.spinning_sign(3.0, "SignBoard", "SignLetter")),
        obj("Trees", [0, 0, 0], children=trees),
    ])


KIOSK_INFO = ("Bem-vindo! Compre carros na concessionária, venda-os na garagem, "
              "personalize-os na oficina e na pintura, e pegue a rodovia ao norte.")


def kiosk():
    # The kiosk's information button shows only while the character stands within 3 m.
    proximity = {
        "type": "Distance",
        "fields": {"Botao": "Kiosk/InfoButton", "PontoB": CHARACTER, "Distançia": 3},
    }
    return obj("Kiosk", KIOSK, [proximity], city_looks.kiosk() + [
        obj("InfoButton", [0, 1.5, 0],
            [button([set_active("Kiosk/InfoPanel", True)], label="Informações",
                    place=ACTION_PLACE)],
            active=False),
        obj("InfoPanel", [0, 1.5, 0.1],
            [image([0.08, 0.1, 0.16, 0.92], place=middle(CENTRE[0], 240, 616, 280)),
             text(KIOSK_INFO, middle(CENTRE[0] + 24, 256, 568, 180))],
            [obj("CloseButton", [0.4, 0.3, 0],
                 [button([set_active("Kiosk/InfoPanel", False)], label="Fechar",
                         place=middle(560, 448, 200, 56))])],
            active=False),
        signpost("Kiosk", KIOSK),
    ])


def settings():
    """The settings menu, opened from the character's controls: three quality levels, shadows
    on and off by swapping the two suns, a link to the game's web page and the road to the
    highway."""
    graficos = {
        "type": "Graficos",
        "fields": {"DirectionalSombra": "Settings/SunWithShadows",
                   "DirectionalSemSombra": "Settings/SunWithoutShadows",
                   "BotaoBaixo": "Settings/Menu/Low", "BotaoMedio": "Settings/Menu/Medium",
                   "BotaoAlto": "Settings/Menu/High"},
    }
    g = "Settings:Graficos."
    # A column under the settings button, on a backdrop of its own.
    def row(n):
        return layout([24, 92 + 56 * n, 280, 48], "top-right")

    menu = [
        obj("Backdrop", [0, 0, 1.1],
            [image([0.08, 0.08, 0.1, 0.88], place=layout([16, 80, 296, 408], "top-right"))]),
        obj("Low", [-0.4, 0.3, 1], [button([g + "Baixo"], label="Qualidade baixa", place=row(0))]),
        obj("Medium", [0, 0.3, 1],
            [button([g + "Medio"], label="Qualidade média", place=row(1))]),
        obj("High", [0.4, 0.3, 1], [button([g + "Alto"], label="Qualidade alta", place=row(2))]),
        obj("ShadowsOn", [-0.2, 0, 1],
            [button([g + "AtivarSombras"], label="Com sombras", place=row(3))]),
        obj("ShadowsOff", [0.2, 0, 1],
            [button([g + "DesativarSombras"], label="Sem sombras", place=row(4))]),
        obj("WebPage", [0, -0.3, 1],
            [button(['Settings:OpenBrowser.OpenHTML("{}")'.format(LINK_URL)],
                    label="Página do jogo", place=row(5))]),
        obj("Close", [0.6, 0.4, 1],
            [button([set_active("Settings/Menu", False)], label="Fechar", place=row(6))]),
    ]
    return obj("Settings", SETTINGS,
               [graficos, {"type": "OpenBrowser"}],
               [
                   obj("SunWithShadows", [0, 50, 0], [{"type": "Light"}],
                       rotation=[50, -30, 0]),
                   obj("SunWithoutShadows", [0, 50, 0],
                       [{"type": "Light", "fields": {"shadows": False}}],
                       rotation=[50, -30, 0], active=False),
                   obj("Menu", [0, 1.8, -3], children=menu, active=False),
               ])


def highway_exit():
    # The road out of town: its sign loads the highway scene.
    # Its button shows while a body stands on the road out. Leaving town is the game's pause
    # between scenes, where the interstitial the ads manager holds is shown (when one has
    # loaded) before the highway loads under it.
    return obj("HighwayExit", HIGHWAY_EXIT,
               [{"type": "LevelLoader"},
                {"type": "TriggerVolume", "fields": {"shape": "box", "size": [12, 4, 8]}},
                zone_trigger("HighwayExit/GoButton")], city_looks.highway_exit_sign() + [
        obj("GoButton", [0, 1.5, 0],
            [button(["Ads:AdsManager.ShowInterestitial",
                     'HighwayExit:LevelLoader.LoadLevel("Highway")'], label="Ir para a rodovia",
                    place=ACTION_PLACE)], active=False),
        signpost("HighwayExit", HIGHWAY_EXIT),
    ])


def garage_card(k):
    """Slot k's card in the left column, under the music panel: two slots to a row."""
    return [LEFT[0] + 164 * (k % 2), 132 + 32 * (k // 2), 156, 30]


def inside(rect, x, y):
    """A rect inside another, `x` and `y` pixels in from its sides."""
    return [rect[0] + x, rect[1] + y, rect[2] - 2 * x, rect[3] - 2 * y]


def garage():
    garagem = {
        "type": "Garagem",
        "fields": {
            "Script": DEALERSHIP_NAME,
            "CarrosDrop": [False] * CAR_SLOTS,
            "GroupsCarros1": [GARAGE_SALES + "/" + slot_name("Group", k) for k in range(CAR_SLOTS)],
        },
    }
    # A group for each slot, shown while its car is owned; its sell button sells that slot only.
    groups = [
        obj(
            slot_name("Group", k),
            [2.5 * (k % 10), 0, 4 * (k // 10)],
            # On the screen, a card in the left column, two slots to a row.
            [image([0.2, 0.2, 0.25, 1], place=layout(garage_card(k)))],
            [obj("SellButton", [0, 1.2, 0],
                 [button(["{}:Garagem.{}".format(GARAGE_NAME, slot_name("Venda", k))],
                         label="Vender carro {}".format(k + 1),
                         place=layout(inside(garage_card(k), 3, 2)))])],
            active=False,
        )
        for k in range(CAR_SLOTS)
    ]
    # The groups show only while a body stands in the hall, where the cars are sold; the trigger
    # swaps them with an empty object, as nothing of the street hides in the hall. The hall tells
    # only as it fills and empties: a car sold or driven away from beside the player, or the
    # player boarding a car there, leaves the cards shown.
    hall = obj("Hall", [HALL_CENTRE[0] - GARAGE[0], 2, HALL_CENTRE[1] - GARAGE[2]],
               [{"type": "TriggerVolume",
                 "fields": {"shape": "box", "size": HALL_SIZE, "events": "occupancy"}},
                {"type": "Trigger", "fields": {"Objeto": GARAGE_SALES,
                                               "MobileDrag": GARAGE_NAME + "/Street"}}])
    return obj(GARAGE_NAME, GARAGE, [garagem], [
        obj("Sales", [0, 0, 0], children=groups, active=False), hall, obj("Street", [0, 0, 0]),
        signpost(GARAGE_NAME, GARAGE)])


# The ad-locked car slots. Their covers show only where cars are chosen, each over what it
# locks: on the main menu a tile over the car's choice button, in the showroom a panel over the
# car on show while that car is locked. Each cover's button chooses its slot for the next reward
# and shows the rewarded video; the reward lifts the slot's covers on both screens.
ADS = "Ads"
UNLOCK_FLAGS = "UnlockFlags"


def watch_bindings(k):
    return [ADS + ":AnunciosSeleçao." + slot_name("SetQualCar", k),
            ADS + ":AdsManager.ShowRewarded"]


def unlock_flag_buttons():
    """The five buttons that record a press of the persistent unlock values, in a row above the
    centre; the main menu and the showroom each show their own."""
    return obj(UNLOCK_FLAGS, [0, 0.8, 0], children=[
        obj("Car{}Button".format(n), [-1 + 0.5 * (n - 1), 0, 0],
            [button(["{}:DesbloqueioCarro.DesblockCar{}".format(UNLOCK_FLAGS, n)],
                    label="Especial {}".format(n),
                    place=middle(CENTRE[0] + 125 * (n - 1), UNLOCK_ROW_TOP, 116, 28))])
        for n in range(1, 6)])


def menu_lock(k, place):
    """Slot k's cover on the main menu: a tile over the car's choice button (`place`, its rect)
    whose button shows the video instead."""
    return obj(slot_name("Lock", k), [0, 0, -0.05],
               [image([0.05, 0.05, 0.08, 0.9], place=middle(*place))],
               [obj("Watch", [0, 0, -0.05],
                    [button(watch_bindings(k), label="Liberar {}".format(k + 1),
                            place=middle(*inside(place, 3, 3)))])])


# The panel over the car on show in the showroom, where the showroom camera sees the turntable.
SHOWROOM_LOCK = [440, 300, 400, 150]


def showroom_lock(k):
    """Slot k's cover in the showroom, a child of the slot's model: it shows only while that car
    is on show and locked."""
    x, y, w, h = SHOWROOM_LOCK
    return obj("Lock", [0, 1.2, 0],
               [image([0.05, 0.05, 0.08, 0.72], place=middle(*SHOWROOM_LOCK))], [
        obj("Title", [0, 0.2, 0],
            [text("Carro {} bloqueado".format(k + 1), middle(x + 20, y + 14, w - 40, 30))]),
        obj("Watch", [0, 0, 0],
            [button(watch_bindings(k), label="Assistir a um anúncio para liberar",
                    place=middle(x + 20, y + 58, w - 40, 72))]),
    ])


def ad_unlocks():
    """The ad-funded unlocks: the ads manager with the main menu's lock covers (the showroom's
    are the dealership's), the data object that carries the five persistent unlock values, and
    their unlock flags (whose buttons are on the main menu and in the showroom)."""
    manager = obj(ADS, [0, 0, 0], [
        {"type": "AdsManager"},
        {"type": "AnunciosSeleçao",
         "fields": {"Blocks": [MAIN_MENU_NAME + "/Controls/AdLocks/" + slot_name("Lock", k)
                               for k in range(CAR_SLOTS)]}},
    ])
    data = obj("Data", [0, 0, 0], [{"type": "DATA"}])
    data["tag"] = "DATA"  # the single instance looks itself up by this tag
    flags = obj(UNLOCK_FLAGS, [0, 0, 0], [
        {"type": "DesbloqueioCarro",
         "fields": {"CarrosDesblock": [False] * 5, "IdClick": [0] * 5}},
    ])
    return [manager, data, flags]


# The music player's panel stands by the square, across from the kiosk.
MUSIC_PLAYER_NAME = "MusicPlayer"
MUSIC_PLAYER = [-8, 0, 6]


def music_player():
    """The music player: its open button shows the file picker, where the player chooses a song
    on the device; play and pause work once a song is loaded, and the status line says whether
    one is loaded and whether it plays. The radio is the sound source that plays it."""
    p = MUSIC_PLAYER_NAME
    player = {
        "type": "AudioPlayer",
        "fields": {"audioSource": p + "/Radio", "statusText": p + "/Panel/Status",
                   "playButton": p + "/Panel/Play", "pauseButton": p + "/Panel/Pause",
                   "abrirMusica": p + "/Panel/Open"},
    }
    # Play and pause wait for a song; a successful load makes play interactable.
    # On the screen, the top of the left column, whatever else shows.
    def waiting(label, place):
        fields = dict({"interactable": False, "label": label}, **place)
        return {"type": "UiButton", "fields": fields}

    panel = [
        obj("Icon", [-0.45, 0.3, 0],
            [{"type": "UiImage", "fields": dict({"picture": "audio-icon"},
                                                **layout([26, 22, 24, 24]))}]),
        obj("Status", [0, 0.3, 0], [text("", layout([58, 20, 268, 28]))]),
        obj("Open", [-0.4, 0, 0],
            [button([p + ":AudioPlayer.abirMusicabotao"], label="Abrir música",
                    place=layout([24, 56, 136, 52]))]),
        obj("Play", [0, 0, 0], [waiting("Tocar", layout([168, 56, 76, 52]))]),
        obj("Pause", [0.4, 0, 0], [waiting("Pausar", layout([252, 56, 76, 52]))]),
    ]
    return obj(p, MUSIC_PLAYER, [player], city_looks.music_stand() + [
        obj("Radio", [0, 1, 0], [{"type": "SoundSource"}]),
        obj("Panel", [0, 1.5, 0.1],
            [image([0.1, 0.1, 0.12, 0.9], place=layout([LEFT[0], 16, 320, 104]))], panel),
    ])


def paint_shop_materials():
    """The paint shop's materials: the body and trim that the colour buttons paint on every car
    that uses them, the windows, and the skin that the live skin panel downloads onto."""
    return {
        "CarBody": {"color": [0.9, 0.9, 0.9, 1]},
        "CarTrim": {"color": [0.15, 0.15, 0.15, 1]},
        "Glass": {"color": [0.3, 0.4, 0.5, 0.6]},
        "SharedSkin": {"color": [1, 1, 1, 1]},
    }


def painted(material):
    """What a colour button paints: the trim on every car that has it; a body colour on every
    car, the show cars' shared paint and each world car's own paint alike (the showroom's
    models keep the paint they are sold in)."""
    if material != "CarBody":
        return [material]
    return ["CarBody"] + [car_models.paint_name(k) for k in range(CAR_SLOTS)]


def show_car_tyres(length):
    """Tyres at the sides of a paint shop car, whose box reaches the floor."""
    return [shape("Tyre{}".format(n + 1), "cylinder", [x, -0.28, z], [0.64, 0.24, 0.64], "Tyre",
                  rotation=[0, 0, 90])
            for n, (x, z) in enumerate([(0.92, length / 2 - 0.8), (-0.92, length / 2 - 0.8),
                                        (0.92, -length / 2 + 0.8), (-0.92, -length / 2 + 0.8)])]


def paint_shop():
    """The paint shop beside the workshop: colour buttons for the body and the trim, a show car
    that takes a skin downloaded from the URL typed into the skin field (on that car alone) and
    whose trunk lid opens and closes with its button, a second car in the same paint, and a
    live skin panel whose field skins the shared material of a trailer and a banner as it is
    typed."""
    shop = "PaintShop"
    car = shop + "/ShowCar"
    colours = [("Red", "Vermelho", [0.8, 0.1, 0.1, 1], "CarBody"),
               ("Blue", "Azul", [0.1, 0.3, 0.8, 1], "CarBody"),
               ("Yellow", "Amarelo", [0.95, 0.8, 0.1, 1], "CarBody"),
               ("Black", "Preto", [0.05, 0.05, 0.05, 1], "CarBody"),
               ("Chrome", "Cromado", [0.8, 0.8, 0.85, 1], "CarTrim"),
               ("Matte", "Fosco", [0.2, 0.2, 0.2, 1], "CarTrim")]
    # On the screen, in the centre: the colour buttons in a row, each under a swatch of its
    # colour; the skin field with its button; the trunk and live skin buttons; the live skin's
    # own field when it is open.
    top = CENTRE_TOP
    colour_buttons = [
        obj(name, [-0.75 + 0.3 * n, 0.6, 1],
            [button(label=label, place=middle(CENTRE[0] + 104 * n, top + 38, 96, 48)),
             image(color, place=middle(CENTRE[0] + 104 * n, top + 28, 96, 10)),
             {"type": "SetColorUI", "fields": {"Materials": painted(material)}}])
        for n, (name, label, color, material) in enumerate(colours)
    ]
    controls = [
        obj("Title", [0, 0.4, 1], [text("Oficina de pintura", middle(CENTRE[0], top, 616, 24))]),
        obj("SkinLabel", [-0.5, 0.2, 1],
            [text("Endereço da textura (http:// ou https://)",
                  middle(CENTRE[0], top + 102, 616, 24))]),
        obj("SkinField", [-0.5, 0.1, 1],
            [{"type": "UiInputField", "fields": middle(CENTRE[0], top + 128, 456, 52)}]),
        obj("SkinButton", [0.3, 0.1, 1],
            [button([car + ":URL_texture.skin"], label="Aplicar",
                    place=middle(CENTRE[0] + 464, top + 128, 152, 52))]),
        obj("TrunkButton", [0.7, 0.1, 1],
            [button(label="Porta-malas", place=middle(CENTRE[0], top + 196, 300, 52))]),
        obj("LiveSkinButton", [0.7, -0.3, 1],
            [button([set_active(shop + "/LiveSkin", True)], label="Textura ao vivo",
                    place=middle(CENTRE[0] + 316, top + 196, 300, 52))]),
    ]
    # Shown on demand: while it is open, every frame fetches what its field holds.
    live_skin = obj("LiveSkin", [0, 1.6, -2.5],
                    [{"type": "URL_texture0",
                      "fields": {"Field": shop + "/LiveSkin/Field", "Mat": "SharedSkin"}}],
                    [obj("Label", [0, 0.1, 0],
                         [text("Ao vivo: a textura muda enquanto você digita",
                               middle(CENTRE[0], top + 264, 616, 24))]),
                     obj("Field", [0, 0, 0],
                         [{"type": "UiInputField",
                           "fields": middle(CENTRE[0], top + 290, 456, 52)}]),
                     obj("Close", [0.5, 0.2, 0],
                         [button([set_active(shop + "/LiveSkin", False)], label="Fechar",
                                 place=middle(CENTRE[0] + 464, top + 290, 152, 52))])],
                    active=False)
    trunk = {"type": "PortaMalasFodaaum",
             "fields": {"PortaMalas": car + "/Lid", "RotacAberto": [-70, 0, 0],
                        "RotacFechada": [0, 0, 0], "Botao": shop + "/Controls/TrunkButton"}}
    # The show cars and the trailer stand on the floor and are solid.
    show_car = obj("ShowCar", [0, 0.6, 0], [
        renderer("box", [1.8, 1.2, 4.2], "CarBody"), box_collider([1.8, 1.2, 4.2]),
        {"type": "URL_texture", "fields": {"inputText": shop + "/Controls/SkinField"}},
        trunk,
    ], [
        obj("Trim", [0, -0.5, 0], [renderer("box", [1.9, 0.2, 4.3], "CarTrim")]),
        obj("Windows", [0, 0.8, 0.2], [renderer("box", [1.6, 0.5, 2.0], "Glass")]),
        # Hinged at its front edge, over the boot.
        obj("Lid", [0, 0.65, -1.6], [renderer("box", [1.7, 0.1, 1.0], "CarBody")]),
    ] + show_car_tyres(4.2))
    second_car = obj("SecondCar", [4, 0.6, 0],
                     [renderer("box", [1.8, 1.2, 4.2], "CarBody"), box_collider([1.8, 1.2, 4.2])],
                     [obj("Trim", [0, -0.5, 0], [renderer("box", [1.9, 0.2, 4.3], "CarTrim")]),
                      obj("Windows", [0, 0.8, 0.2], [renderer("box", [1.6, 0.5, 2.0], "Glass")])]
                     + show_car_tyres(4.2))
    trailer = obj("SkinTrailer", [-4, 1.2, 0],
                  [renderer("box", [2.4, 2.4, 6], "SharedSkin"), box_collider([2.4, 2.4, 6])])
    banner = obj("SkinBanner", [0, 4, 6], [renderer("plane", [6, 1, 2], "SharedSkin")])
    # The shop's buttons show while a body stands in its hall or at its door.
    zone = obj("Zone", [0, 0, 1],
               [{"type": "TriggerVolume", "fields": {"shape": "box", "size": [14, 4, 10]}},
                zone_trigger(shop + "/Colors"), zone_trigger(shop + "/Controls")])
    return obj(shop, PAINT_SHOP, children=[
        show_car, second_car, trailer, banner,
        obj("Colors", [0, 1.6, -3], children=colour_buttons, active=False),
        obj("Controls", [0, 1.6, -3], children=controls, active=False),
        live_skin, zone, signpost(shop, PAINT_SHOP),
    ])


# The town around the game's places. Every paved surface is drawn only: the ground is one
# plane that cars and the character stand on. Kerbs (0.15 m, lower than the character's step
# and the cars' ground clearance) edge the roads; walls, town blocks and posts stop both. The
# trees (Props/Trees), which the culling switches off far from the player, are drawn only:
# they stand on grass, clear of every road and building (TREES).
#
#   the avenue       x -64..80, z -4..4, through the square; every side road leaves it
#   the square       x -14..14, z -8..14: the character's start at (0, 0) (where the main
#                    menu's start puts it), the kiosk at (8, 6), the music player at (-8, 6)
#   the north road   x -4..4, z 14..96, from the square to the highway exit at (0, 80)
#   the dealership   a showroom hall x 29.5..50.5, z 8..31, its door x 36..44 on the avenue's
#                    side, its drive x 36..44, z 4..8; the turntable inside at z 18
#   the parking lot  x 18..50, z -19..-4, open to the avenue along its whole side: two rows of
#                    ten bays, cars 1-10 at z -15 and 11-20 at z -9, x 20, 23, ... 47, all
#                    facing +Z (towards the avenue)
#   the garage       a hall x -36..-6, z 15..31, its door x -24..-16 up a drive from the avenue
#   the workshop     a hall x -36..-24, z -34..-20, its door x -33..-27; the shop's zone
#                    volume covers the hall and its doorway (z -34..-18), down the workshop
#                    road x -35..-25,
#                    z -12..-4, onto the forecourt x -58..-22, z -20..-12 that it shares with
#   the paint shop   a hall x -56..-40, z -34..-20, its door x -52..-44
#   the elevator     a shaft x 58..62, z -12..-8, open on its +X side, on a paved walk
#                    x 56..72, z -14..-4 off the avenue
#
# Routes kept open (a car turns on a circle of about 7 m at full lock; steer +1 turns right,
# towards -X when heading +Z):
#   - Drive from the dealership's parking lot to the workshop: Car4 at (29, -15) heading +Z,
#     straight on to z = -9 through the empty bay in front of it (a car of 1-10 whose bay of
#     11-20 is empty, or a car of 11-20 from its own bay), a quarter turn right onto the avenue
#     heading -X at about (22, -2), along the avenue (z -4..0 is that way's lane) to x = -23, a
#     quarter turn right into the workshop road heading -Z at about (-30, -9), and on to the
#     forecourt at (-30, -14), facing the workshop's door; a car's body reaches the workshop
#     zone's volume at z = -16.8, and the door itself at z = -20.
#   - Walk from the main menu's start to the dealership: from (0, 0) towards +X along the
#     avenue to (40, 0) (40 m, 10 s at 4 m/s), then towards +Z through its drive and its door
#     to the Dealership at (40, 12) (12 m, 3 s); on to (40, 24) past the turntable.
#   - Walk or drive to the highway exit: from (0, 0) towards +Z up the north road to (0, 78).
AVENUE = (-64, 80, -4, 4)
SQUARE_AREA = (-14, 14, -8, 14)
NORTH_ROAD = (-4, 4, 14, 96)
DEALERSHIP_DRIVE = (36, 44, 4, 8)
GARAGE_DRIVE = (-24, -16, 4, 15)
WORKSHOP_ROAD = (-35, -25, -12, -4)
FORECOURT = (-58, -22, -20, -12)
LOT = (18, 50, -19, -4)
ELEVATOR_WALK = (56, 72, -14, -4)

KERB_WIDTH = 0.3
KERB_HEIGHT = 0.15
WALL = 0.5  # walls' thickness, inside their hall's footprint
BAY_WIDTH = 3  # the parking lot's bays, as PlayerCars places the cars
BAY_LENGTH = 6


def town_materials():
    return {
        "Grass": {"color": [0.33, 0.5, 0.28, 1]},
        "Asphalt": {"color": [0.2, 0.2, 0.22, 1]},
        "Paving": {"color": [0.62, 0.6, 0.56, 1]},
        "Kerb": {"color": [0.75, 0.75, 0.72, 1]},
        "RoadLine": {"color": [0.95, 0.95, 0.9, 1]},
        "Wall": {"color": [0.86, 0.8, 0.7, 1]},
        "Roof": {"color": [0.45, 0.3, 0.25, 1]},
        "HallFloor": {"color": [0.72, 0.71, 0.68, 1]},
        "Concrete": {"color": [0.6, 0.6, 0.62, 1]},
        "Steel": {"color": [0.5, 0.52, 0.55, 1]},
        "Tyre": {"color": [0.08, 0.08, 0.08, 1]},
        "CarMarker": {"color": [1, 0.8, 0.1, 1]},
    }


def relative(children, origin):
    """Children placed by world position, made relative to their parent at `origin`."""
    for c in children:
        c["position"] = vec(*(p - o for p, o in zip(c["position"], origin)))
    return children


def hall(name, area, height, door_side, door):
    """A building of four walls and a roof over `area` (x0, x1, z0, z1), with a door from
    door[0] to door[1] along its side `door_side` ("-z", "+z" or "+x")."""
    x0, x1, z0, z1 = area
    gaps = {side: [door] if side == door_side else [] for side in ("-z", "+z", "-x", "+x")}
    walls = (run_along_x("WallMinusZ", z0, z0 + WALL, x0, x1, gaps["-z"], height, "Wall")
             + run_along_x("WallPlusZ", z1 - WALL, z1, x0, x1, gaps["+z"], height, "Wall")
             + run_along_z("WallMinusX", x0, x0 + WALL, z0 + WALL, z1 - WALL, gaps["-x"],
                           height, "Wall")
             + run_along_z("WallPlusX", x1 - WALL, x1, z0 + WALL, z1 - WALL, gaps["+x"],
                           height, "Wall"))
    # The sun comes in through the roof, as through skylights, so that the hall's inside is lit.
    roof = solid("Roof", x0, x1, z0, z1, 0.3, "Roof", base=height, casts_shadows=False)
    floor = surface("Floor", x0, x1, z0, z1, "HallFloor")
    origin = vec((x0 + x1) / 2, 0, (z0 + z1) / 2)
    return obj(name, origin, children=relative(walls + [roof, floor], origin))


def kerbs():
    """Kerbs just outside the paved edges that meet grass, broken where a road or a path
    joins."""
    k, h, c = KERB_WIDTH, KERB_HEIGHT, "Kerb"
    ax0, ax1, az0, az1 = AVENUE
    sq = SQUARE_AREA
    out = []

    def along_x(name, z0, z1, x0, x1, gaps=()):
        out.extend(run_along_x(name, z0, z1, x0, x1, list(gaps), h, c))

    def along_z(name, x0, x1, z0, z1, gaps=()):
        out.extend(run_along_z(name, x0, x1, z0, z1, list(gaps), h, c))

    along_x("AvenuePlusZ", az1, az1 + k, ax0 - k, ax1 + k,
            [sq[:2], GARAGE_DRIVE[:2], DEALERSHIP_DRIVE[:2]])
    along_x("AvenueMinusZ", az0 - k, az0, ax0 - k, ax1 + k,
            [sq[:2], WORKSHOP_ROAD[:2], LOT[:2], ELEVATOR_WALK[:2]])
    along_z("AvenueEndMinusX", ax0 - k, ax0, az0, az1)
    along_z("AvenueEndPlusX", ax1, ax1 + k, az0, az1)
    along_z("SquareMinusX", sq[0] - k, sq[0], sq[2] - k, sq[3] + k, [(az0 - k, az1 + k)])
    along_z("SquarePlusX", sq[1], sq[1] + k, sq[2] - k, sq[3] + k, [(az0 - k, az1 + k)])
    along_x("SquareMinusZ", sq[2] - k, sq[2], sq[0], sq[1])
    along_x("SquarePlusZ", sq[3], sq[3] + k, sq[0], sq[1], [NORTH_ROAD[:2]])
    nx0, nx1, nz0, nz1 = NORTH_ROAD
    along_z("NorthRoadMinusX", nx0 - k, nx0, nz0 + k, nz1)
    along_z("NorthRoadPlusX", nx1, nx1 + k, nz0 + k, nz1)
    along_x("NorthRoadEnd", nz1, nz1 + k, nx0 - k, nx1 + k)
    for name, (x0, x1, z0, z1) in (("DealershipDrive", DEALERSHIP_DRIVE),
                                   ("GarageDrive", GARAGE_DRIVE)):
        along_z(name + "MinusX", x0 - k, x0, z0 + k, z1)
        along_z(name + "PlusX", x1, x1 + k, z0 + k, z1)
    # The workshop road's sides run from the forecourt's kerb to the avenue's.
    wx0, wx1, wz0, wz1 = WORKSHOP_ROAD
    along_z("WorkshopRoadMinusX", wx0 - k, wx0, wz0 + k, wz1 - k)
    along_z("WorkshopRoadPlusX", wx1, wx1 + k, wz0 + k, wz1 - k)
    fx0, fx1, fz0, fz1 = FORECOURT
    along_x("ForecourtPlusZ", fz1, fz1 + k, fx0 - k, fx1 + k, [WORKSHOP_ROAD[:2]])
    along_z("ForecourtMinusX", fx0 - k, fx0, fz0, fz1)
    along_z("ForecourtPlusX", fx1, fx1 + k, fz0, fz1)
    for name, (x0, x1, z0, z1) in (("Lot", LOT), ("ElevatorWalk", ELEVATOR_WALK)):
        along_z(name + "MinusX", x0 - k, x0, z0 - k, z1 - k)
        along_z(name + "PlusX", x1, x1 + k, z0 - k, z1 - k)
        along_x(name + "MinusZ", z0 - k, z0, x0, x1)
    return obj("Kerbs", [0, 0, 0], children=out)


def roads():
    """The paved surfaces, with the lines painted on them: the avenue's and the north road's
    centre lines (not across the square) and the parking lot's bays."""
    paved = [surface("Avenue", *AVENUE, "Asphalt"),
             surface("Square", *SQUARE_AREA, "Paving", layer=1),
             surface("NorthRoad", *NORTH_ROAD, "Asphalt"),
             surface("DealershipDrive", *DEALERSHIP_DRIVE, "Asphalt"),
             surface("GarageDrive", *GARAGE_DRIVE, "Asphalt"),
             surface("WorkshopRoad", *WORKSHOP_ROAD, "Asphalt"),
             surface("Forecourt", *FORECOURT, "Paving"),
             surface("ParkingLot", *LOT, "Asphalt"),
             surface("ElevatorWalk", *ELEVATOR_WALK, "Paving")]
    line = 0.12
    lines = [surface("AvenueLine{}".format(n + 1), a, b, -line / 2, line / 2, "RoadLine", layer=2)
             for n, (a, b) in enumerate(spans(AVENUE[0], AVENUE[1], [SQUARE_AREA[:2]]))]
    lines.append(surface("NorthRoadLine", -line / 2, line / 2, NORTH_ROAD[2], NORTH_ROAD[3],
                         "RoadLine", layer=1))
    # A line between each two bays and at the ends of each row, the length of a car and a half
    # metre more.
    lot_x, _, lot_z = PARKING_LOT
    bays = [(lot_x + BAY_WIDTH * (n - 0.5), lot_z + BAY_LENGTH * row)
            for row in range(2) for n in range(CAR_SLOTS // 2 + 1)]
    lines += [surface("BayLine{}".format(n + 1), x - line / 2, x + line / 2, z - 2.5, z + 2.5,
                      "RoadLine", layer=1) for n, (x, z) in enumerate(bays)]
    return obj("Roads", [0, 0, 0], children=paved + lines)


# The halls: name, footprint (x0, x1, z0, z1), wall height, the side of the door and its span.
HALLS = [
    ("DealershipHall", (29.5, 50.5, 8, 31), 7, "-z", DEALERSHIP_DRIVE[:2]),
    ("GarageHall", (-36, -6, 15, 31), 6, "-z", GARAGE_DRIVE[:2]),
    ("WorkshopHall", (-36, -24, -34, -20), 6, "+z", (-33, -27)),
    ("PaintShopHall", (-56, -40, -34, -20), 6, "+z", (-52, -44)),
    ("ElevatorShaft", (58, 62, -12, -8), 24, "+x", (-12, -8)),
]
# The town blocks that fill the corners: name, footprint and height.
BLOCKS = [
    ("BlockBySquare", (16, 26, 14, 34), 12),
    ("BlockPastDealership", (56, 76, 10, 30), 10),
    ("BlockBehindGarage", (-40, -10, 38, 60), 14),
    ("BlockBehindLot", (18, 50, -42, -26), 8),
    ("BlockBehindMenu", (-18, 10, -62, -46), 6),
]
WINDMILL_TOWER = (-45, 40, 1.5, 11)  # x, z, radius, height
WINDMILL_FACING = 140  # degrees about Y: the rotor faces the square
# The dealership's sign turns in front of the hall's door, on an arm from the wall above it.
DEALERSHIP_SIGN = [40, 8, 4]
SHOWROOM_TURNTABLE = 3.2  # its radius; its top is where the models' wheels stand


def block(name, area, height):
    """A town block: solid, with rows of windows round it, a storey apart."""
    x0, x1, z0, z1 = area
    b = solid(name, x0, x1, z0, z1, height, "Concrete")
    b["children"] = city_looks.window_bands(x1 - x0, z1 - z0, height)
    return b


def buildings():
    """The halls of the game's places (their doors where the game's volumes and paths are),
    the kiosk's booth, the music player's stand, the windmill's tower, the highway exit's
    gantry, the dealership sign's arm and the showroom's turntable, and town blocks that fill
    the corners."""
    halls = [hall(*h) for h in HALLS]
    kx, _, kz = KIOSK
    mx, _, mz = MUSIC_PLAYER
    hx, _, hz = HIGHWAY_EXIT
    gantry = obj("HighwayGantry", vec(hx, 0, hz), children=relative([
        post("Post1", hx + 5.5, hz, 0.25, 6.5, "Steel"),
        post("Post2", hx - 5.5, hz, 0.25, 6.5, "Steel"),
        solid("Beam", hx - 5.75, hx + 5.75, hz - 0.25, hz + 0.25, 0.6, "Steel", base=6),
    ], vec(hx, 0, hz)))
    wx, wz, wr, wh = WINDMILL_TOWER
    ex, _, ez = ELEVATOR
    sx, sy, sz = DEALERSHIP_SIGN
    wall = HALLS[0][1][2]  # the dealership's front wall, where the arm leaves it
    tx, _, tz = [a + b for a, b in zip(DEALERSHIP, [0, 0, 6])]
    small = [
        solid("KioskBooth", kx - 0.8, kx + 0.8, kz - 0.8, kz + 0.8, 2.4, "Wall"),
        post("MusicStand", mx, mz + 0.2, 0.08, 1.4, "Steel"),
        post("WindmillTower", wx, wz, wr, wh, "Concrete"),
        shape("WindmillHead", "box", [wx, wh + 0.5, wz], [1.4, 1.2, 3.0], "Concrete",
              rotation=[0, WINDMILL_FACING, 0]),
        gantry,
        # The upper floor's landing, level with the cabin's floor at the top of its ride.
        solid("ElevatorLanding", ex + 2, ex + 5, ez - 2, ez + 2, 0.3, "Concrete",
              base=ELEVATOR_RISE - 0.2),
        shape("DealershipSignArm", "box", [sx, sy, (sz + wall) / 2 + 0.25],
              [0.25, 0.25, wall - sz + 0.5], "Steel"),
        shape("DealershipSignMast", "box", [sx, (sy + 7) / 2, wall + 0.25],
              [0.25, sy - 7 + 0.2, 0.25], "Steel"),
        # Low and open: the walk to the back of the hall crosses it.
        obj("ShowroomTurntable", vec(tx, 0.1, tz),
            [renderer("cylinder", vec(SHOWROOM_TURNTABLE * 2, 0.2, SHOWROOM_TURNTABLE * 2),
                      "Steel")]),
    ]
    blocks = [block(*b) for b in BLOCKS]
    return obj("Buildings", [0, 0, 0], children=halls + small + blocks)


def town():
    ground = obj("Ground", [0, 0, 0],
                 [renderer("plane", [400, 1, 400], "Grass"), plane_collider()])
    return obj("Town", [0, 0, 0], children=[ground, roads(), kerbs(), buildings()])


def city():
    return {
        "scene": "City",
        "materials": {**paint_shop_materials(), **car_models.materials(),
                      **city_looks.materials(), **town_materials()},
        "objects": [main_menu(), dealership(), character(), parking_lot(), garage(), workshop(),
                    elevator(), props(), kiosk(), settings(), highway_exit(), paint_shop()]
                   + ad_unlocks() + [music_player(), town()],
    }


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:], "City", city, "tools/make_city.py"))
