"""Shared building blocks of every level generator: objects, components, references, prefab instances and the
kit's usual parts (scratch surfaces, wiping tools, crumb puffs). A level's generator imports these and defines
outputs() -> {repository path: document}; generate.py writes or checks them all."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---- references and bindings ----

def ref(i, comp=None):
    """A reference to the object with id i, or to its component of type comp."""
    r = {"ref": i}
    if comp:
        r["component"] = comp
    return r


def bind(target, method, comp=None):
    """An event binding: call `method` on the object (or component) with id `target`."""
    b = {"target": ref(target), "method": method}
    if comp:
        b["target"]["component"] = comp
    return b


def refs(ids, comp=None):
    return [ref(i, comp) for i in ids]


# ---- objects and components ----

def node(id_, name, pos=(0, 0, 0), comps=(), children=(), active=True, scale=None):
    """An object: id, name, position, optional scale (a number scales x and y), components and children."""
    n = {"id": id_, "name": name}
    if not active:
        n["active"] = False
    t = {"position": list(pos)}
    if scale is not None:
        t["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else list(scale)
    n["transform"] = t
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def find_comp(obj, type_):
    """The first component of type_ on a generated object (to set a field after building it)."""
    for c in obj.get("components", []):
        if c["type"] == type_:
            return c
    raise KeyError("%s has no %s" % (obj.get("id"), type_))


def disabled(c):
    return {**c, "enabled": False}


def audio_source(clip, loop=False, play_on_awake=False, **fields):
    """An AudioSource that stays silent until the level plays it (a tool's pick-up, a step's Play): a level is
    quiet until its first touch or its own first sound. Only a sound that must start with its object says
    play_on_awake=True."""
    return comp("AudioSource", clip=clip, loop=loop, playOnAwake=play_on_awake, **fields)


def audio_faults(doc, where=""):
    """Every AudioSource of a generated document that leaves playOnAwake to the engine's default (which plays
    it the moment its object is enabled): "path: ..." lines, empty when each one says what it wants."""
    faults = []
    if isinstance(doc, dict):
        here = "%s/%s" % (where, doc.get("name", doc.get("id", ""))) if "name" in doc or "id" in doc else where
        for c in doc.get("components", []) if isinstance(doc.get("components"), list) else []:
            if isinstance(c, dict) and c.get("type") == "AudioSource" and "playOnAwake" not in c.get("fields", {}):
                faults.append("%s: AudioSource without playOnAwake (use audio_source())" % (here or "/"))
        for k, v in doc.items():
            if k != "components":
                faults += audio_faults(v, here)
    elif isinstance(doc, list):
        for v in doc:
            faults += audio_faults(v, where)
    return faults


def sprite(art, order=0, color=None):
    f = {"sprite": art, "sortingOrder": order}
    if color:
        f["color"] = color
    return comp("SpriteRenderer", **f)


def box(w, h, trigger=False, presses=True, offset=(0, 0)):
    return comp("Collider2D", shape="Box", size=[w, h], offset=list(offset), isTrigger=trigger, takesPresses=presses)


def circle(r, trigger=True, presses=False):
    return comp("Collider2D", shape="Circle", radius=r, isTrigger=trigger, takesPresses=presses)


def instance(prefab, id_, name, pos, overrides=None, folder=None):
    """An instance of prefabs/<folder>/<prefab> (folder: the level's prefab folder, e.g. "level01")."""
    path = "prefabs/%s/%s" % (folder, prefab) if folder else "prefabs/" + prefab
    n = {"prefab": path, "id": id_, "name": name, "transform": {"position": list(pos)}}
    if overrides:
        n["overrides"] = overrides
    return n


# ---- the kit's usual parts ----

def art_in(folder):
    """The art reference maker of a level's art folder: art_in("boot")("soap") is "art:boot/soap"."""
    return lambda name: "art:%s/%s" % (folder, name)


def surface(id_, name, color, mode="Erase", order=4, active=True, art="art:keyboard/dust",
            brush="art:brush/soft_round", brush_scale=1.6, quality="Medium", tip=None, pos=(0, 0, 0)):
    """A scratch surface: sprite, card, progress and its set-up on one object. tip: the id of the tool tip that
    draws on it (or set later with set_tip); brush_scale: the erase brush's scale, one number or (x, y)."""
    scale = list(brush_scale) if isinstance(brush_scale, (tuple, list)) else [brush_scale, brush_scale]
    return node(id_, name, pos, comps=[
        sprite(art, order, color),
        comp("ScratchCard", ToolTip=ref(tip) if tip else None, RenderTextureQuality=quality),
        comp("EraseProgress", Card=ref(id_, "ScratchCard")),
        comp("ScratchCardManager", RenderType="SpriteRenderer", EraseTexture=brush,
             EraseTextureScale=scale, Card=ref(id_, "ScratchCard"), Mode=mode,
             Progress=ref(id_, "EraseProgress"), SpriteCard=ref(id_)),
    ], active=active)


def level_surface(art_ref, **defaults):
    """A level's scratch surface maker: (id, name, art name, sorting order, **options), drawn from art_ref, the
    options (and the level's defaults) those of surface() and alpha, a white tint of that alpha."""
    def make(id_, name, art_name, order, **options):
        o = {**defaults, **options}
        alpha = o.pop("alpha", None)
        return surface(id_, name, [1, 1, 1, alpha] if alpha is not None else None, order=order,
                       art=art_ref(art_name), **o)
    return make


def set_tips(objects, tips):
    """Aims the scratch cards of the surfaces among `objects` at tool tips: {surface id: tip id}."""
    for s in objects:
        if s.get("id") in tips:
            find_comp(s, "ScratchCard")["fields"]["ToolTip"] = ref(tips[s["id"]])


def tool(id_, name, art, x_wait, y, surfaces, done_method, scale=0.5, follow=True, tip="Tip",
         clamp=(-2.2, 2.2, -3, 3), collider=(1.4, 2.4, 0, 1.2), limit=0.6, tip_radius=0.15, level="level"):
    """A wiping tool waiting off screen: drag, collider, cleaning progress over `surfaces`, tip, camera follow."""
    # Input stays off until the level switches it on at the tool's arrival: a tool waiting off screen must
    # take no press (they wait stacked on one spot, and a cleaning tool whose surface is not shown yet would
    # report its step at the first release).
    w, h, ox, oy = collider
    comps = [
        sprite("art:tools/" + art, 20),
        disabled(box(w, h, offset=(ox, oy))),
        comp("BasicDrag", ClampX_L=clamp[0], ClampX_H=clamp[1], ClampY_L=clamp[2], ClampY_H=clamp[3],
             canReturn=True, canDrag=False),
    ]
    if surfaces:
        comps.append(comp("Vorn_Progress",
                          AllScratches=[{"ScratchManager": ref(s, "ScratchCardManager"), "scratchLimit": limit}
                                        for s in surfaces],
                          OnScratchComplete=[bind(level, done_method)], thisDrag=ref(id_, "BasicDrag")))
    if follow:
        comps.append(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag")))
    tip_id = id_ + ("_tip" if tip == "Tip" else "_head")
    return node(id_, name, (x_wait, y, 0), comps, [node(tip_id, tip, comps=[circle(tip_radius)])], scale=scale)


def wiper(id_, name, art, surfaces, done, loop, pos, scale, clamp, collider=(1.4, 1.8, 0, 0.9), limit=0.7,
          tip_radius=0.2, extra=(), tip_comps=(), tip_children=(), follow=True, tip="Tip"):
    """A cleaning tool with its own loop sound, waiting off screen at pos: input off, its camera follow authored
    disabled. done: the bindings of its completion; clamp: the drag's ClampX_L .. ClampY_H fields (a dict, or the
    four in that order); surfaces: None for a tool whose pieces report (no progress of its own); collider: the
    press box's (w, h, offset x, offset y), or a level's own Collider2D; follow: (size, x range, y range) to hold
    the plain follow to a close-up (see follow_over), a level's own follow component in place of the plain one,
    or False for none; tip: the tip's name (any but "Tip" makes its id <id>_head)."""
    if not isinstance(collider, dict):
        w, h, ox, oy = collider
        collider = box(w, h, offset=(ox, oy))
    if not isinstance(clamp, dict):
        clamp = dict(zip(("ClampX_L", "ClampX_H", "ClampY_L", "ClampY_H"), clamp))
    comps = [
        sprite(art, 20),
        disabled(collider),
        comp("BasicDrag", canReturn=True, canDrag=False, ToolLoopClip=ref(id_, "AudioSource"), **clamp),
        audio_source("sound:" + loop, loop=True),
    ]
    if surfaces is not None:
        comps.append(comp("Vorn_Progress",
                          AllScratches=[{"ScratchManager": ref(s, "ScratchCardManager"), "scratchLimit": limit}
                                        for s in surfaces],
                          OnScratchComplete=list(done), thisDrag=ref(id_, "BasicDrag")))
    if follow is True or isinstance(follow, tuple):
        comps.append(disabled(comp("Vorn_CameraFollow", Tool=ref(id_, "BasicDrag"))))
    elif follow:
        comps.append(follow)
    tip_id = id_ + ("_tip" if tip == "Tip" else "_head")
    n = node(id_, name, pos, comps + list(extra),
             [node(tip_id, tip, comps=[circle(tip_radius)] + list(tip_comps), children=tip_children)], scale=scale)
    return follow_over(n, *follow) if isinstance(follow, tuple) else n


# Where the hose leaves art:tools/blower1 (the back of its engine) and which way, in the tool's own units.
BLOWER1_PORT = ((1.9, 0.95, 0), (2.08, 0.86, 0))


def hose_port(tool, port=BLOWER1_PORT):
    """Adds to a tool the two points a hose leaves it by (<id>_port, then <id>_portdir a little along the hose)."""
    tool.setdefault("children", []).extend([node(tool["id"] + "_port", "HosePort", port[0]),
                                            node(tool["id"] + "_portdir", "HosePortDir", port[1])])
    return tool


def hose(id_, name, tool_id, end_id, length, width=0.15, color="3E8C4C", rim="2B323C", order=19):
    """A hose from a tool (given its hose_port) to a fixed end: a rope that hangs, and follows the tool as it
    is dragged, drawn as an outlined line under the tool."""
    line = comp("LineRenderer", sortingOrder=order, startColor=color, endColor=color, outlineWidth=0.03,
                outlineColor=rim)
    rope = comp("StaticFixedPipe", lineRenderer=ref(id_, "LineRenderer"), toolTransform=ref(tool_id + "_port"),
                toolDirectionPoint=ref(tool_id + "_portdir"), fixedEndPoint=ref(end_id), segmentCount=30,
                totalLength=length, pipeWidth=width)
    return node(id_, name, comps=[line, rope])


def burst_fx(color=(0.45, 0.33, 0.22, 1), count=8):
    """One short puff of crumbs where a piece comes off (a copy is made per piece)."""
    return comp("ParticleSystem", playOnStart=True, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": count}], startLifetime={"min": 0.3, "max": 0.6},
                startSpeed={"min": 0.8, "max": 2.0}, startSize={"min": 0.04, "max": 0.09}, gravity=0.25,
                startColor=list(color), startColorMax=list(color), coneAngle=70, maxParticles=2 * count)


def puff(id_, name, color, count=10, art=None):
    """A short burst of `color` particles (a copy is made where a spot is touched), waiting inactive."""
    fields = dict(playOnStart=True, looping=False, duration=0.3, rateOverTime=0, bursts=[{"time": 0, "count": count}],
                  startLifetime={"min": 0.35, "max": 0.7}, startSpeed={"min": 0.6, "max": 1.8},
                  startSize={"min": 0.06, "max": 0.14}, gravity=0.2, startColor=list(color), startColorMax=list(color),
                  coneAngle=80, maxParticles=2 * count)
    if art:
        fields["sprite"] = art
    return node(id_, name, comps=[comp("ParticleSystem", **fields)], active=False)


def dustbin(pos, slots=5, scale=None, mouth=0.45):
    """The rubbish bin (LvlAddTrash) waiting off screen right in its root at pos (local x 6) until a level slides
    it in: its mouth ("bin_mouth") takes the items' drop, its resting places ("bin_slot0" ..) are used in turn and
    a golden burst plays at each drop."""
    return node("binroot", "BinRoot", pos, children=[
        node("bin", "Dustbin", (6, 0, 0), comps=[
            sprite("art:props/bin", 14), comp("SpriteMask", sprite="art:props/bin_inside"),
            comp("LvlAddTrash", Targets=[ref("bin_slot%d" % i) for i in range(slots)], TrashHolder=ref("bin"),
                 Particle=ref("bin_fx", "ParticleSystem"), TrashThrowClip=["sound:pop", "sound:tick"],
                 orderOfSpriteWhilePlacing=13)], children=[
            node("bin_mouth", "Mouth", (0, 0.36, 0), comps=[circle(mouth)]),
            node("bin_fx", "Burst", (0, 0.6, 0), comps=[comp(
                "ParticleSystem", playOnStart=False, looping=False, duration=0.3, rateOverTime=0,
                bursts=[{"time": 0, "count": 12}], startLifetime={"min": 0.3, "max": 0.6},
                startSpeed={"min": 1, "max": 2.2}, startSize={"min": 0.05, "max": 0.1}, gravity=0.4,
                startColor=[1, 0.85, 0.3, 1], startColorMax=[1, 1, 1, 1], coneAngle=50, maxParticles=24)])] +
            [node("bin_slot%d" % i, "Slot%d" % i, (-0.3 + 0.6 * i / max(1, slots - 1), -0.05 + 0.04 * (i % 2), 0))
             for i in range(slots)], scale=scale)])


def zoom(x, y, size, z=-10):
    """A framing (ZoomPos): camera position and orthographic size."""
    return {"CameraPos": [x, y, z], "CameraFOV": size}



# Outlines of three caked lumps of mud (150 x 136 px canvases, drawn at offset 12).
CLODS = [
    [[18, 44], [46, 14], [90, 18], [112, 50], [100, 90], [56, 98], [22, 82]],
    [[14, 60], [30, 24], [74, 10], [110, 34], [116, 76], [80, 100], [36, 96]],
    [[20, 30], [64, 12], [104, 28], [110, 70], [84, 104], [40, 96], [12, 70]],
]


def mud_clod(i, gradient, outline, cracks, seed, ppu=200, comment="a caked lump of dried mud"):
    """Lump i of CLODS: a shaded lump with an outline and a crackled top (mud pieces knocked off by a tool)."""
    pts = CLODS[i]
    return {"size": [150, 136], "pixelsPerUnit": ppu, "shadow": True, "comment": comment, "layers": [
        {"offset": [12, 12], "name": "lump", "shape": "polygon", "points": pts, "round": 12,
         "gradient": list(gradient), "outline": {"width": 5, "color": outline}},
        {"offset": [12, 12], "name": "cracks", "shape": "polygon", "points": pts, "round": 10,
         "fill": {"type": "noise", "colors": list(cracks), "scale": 9, "threshold": 0.55,
                  "opacity": 0.65, "seed": seed}},
    ]}


# ---- the look every level follows (docs/art.md) ----

def tool_art(base, swaps, comment):
    """A shared tool (assets/art/tools/BASE) drawn with its colours swapped: a variant of the same tool.
    Through placeholders, so a colour swapped in is not swapped again by a later pair."""
    with open(os.path.join(ROOT, "assets", "art", "tools", base + ".json")) as fh:
        text = fh.read()
    for i, (a, _) in enumerate(swaps):
        text = text.replace('"%s' % a, '"@%d@' % i)
    for i, (_, b) in enumerate(swaps):
        text = text.replace('"@%d@' % i, '"%s' % b)
    d = json.loads(text)
    d["comment"] = comment
    return d


def noise(colors, scale, threshold, opacity, seed, softness=0.08, octaves=4, early_octaves=False):
    """The art's noise fill: ragged blotches of `colors` (dirt, mud, rust, stains). octaves=None leaves the
    count to the renderer; early_octaves writes octaves and softness ahead of opacity, the order many levels'
    art was first written in (so their files stay as they are)."""
    if early_octaves:
        return {"type": "noise", "colors": list(colors), "scale": scale, "octaves": octaves, "threshold": threshold,
                "softness": softness, "opacity": opacity, "seed": seed}
    fill = {"type": "noise", "colors": list(colors), "scale": scale, "threshold": threshold, "opacity": opacity,
            "seed": seed, "softness": softness}
    if octaves is not None:
        fill["octaves"] = octaves
    return fill


def hud_icon(art_ref, comment):
    """A HUD icon: the level's own drawing of a tool or an item fitted into 256 x 256."""
    return {"size": [256, 256], "pixelsPerUnit": 200, "comment": "HUD icon: " + comment,
            "layers": [{"include": art_ref, "fit": [28, 20, 200, 216]}]}


def hint_sprite(art, order=0, color=None):
    """A sprite that can show the pulsing hint outline (pair it with pulse())."""
    c = sprite(art, order, color)
    c["fields"]["shader"] = "shader:outline"
    return c


def pulse():
    """The hint outline, pulsing while the level has it on."""
    return comp("OutlinePulse", animate=True)


def backdrop(art, pos=(0, 0, 0), id_="backdrop"):
    """The level's setting (art:bg/...) behind everything; it must cover every framing."""
    return node(id_, "Backdrop", pos, comps=[sprite(art, -100)])


def sparkles(id_, pos=(0, 0, 0), scale=None, spread=1.2, radius=0.65, size=(0.35, 0.6)):
    """Twinkling gold stars over a clean surface: three emitters `spread` apart in x, each over a disc of
    `radius`. Put them under an object the level shows when the last cleaning step is done."""
    def emitter(i, x):
        return node("%s_%d" % (id_, i), "Stars%d" % i, (x, 0, 0), comps=[comp(
            "ParticleSystem", playOnStart=True, looping=True, duration=1, rateOverTime=5, sprite="art:fx/sparkle",
            startLifetime={"min": 0.5, "max": 0.9}, startSpeed={"min": 0, "max": 0.05},
            startSize={"min": size[0], "max": size[1]}, gravity=0, radius=radius, sizeOverLife=[1, 0.2],
            alphaOverLife=[1, 0], startColor=[1, 0.84, 0.25, 1], startColorMax=[1, 0.95, 0.6, 1], maxParticles=12,
            sortingOrder=30, seed=7 + i)])
    return node(id_, "Sparkles", pos, children=[emitter(i, x) for i, x in enumerate((-spread, 0, spread))],
                scale=scale)


def follow_over(tool_node, size, x_range, y_range):
    """Sets a tool's camera follow to a step's close-up: its orthographic size and the range the view's centre
    may pan over (the follow's default size of 5 pulls the camera back)."""
    find_comp(tool_node, "Vorn_CameraFollow")["fields"].update(FOV=size, X_L=x_range[0], X_R=x_range[1],
                                                              Y_L=y_range[0], Y_H=y_range[1])
    return tool_node


def bin_item(tid, name, art, pos, i, done, clamp, children=()):
    """A rubbish item for the bin of dustbin() (LvlDetectBin): its press box, input off until its step, its
    hint-outlined art and a sensor child that reports it thrown to `done` (a binding); `children` are drawn
    with it (a shadow)."""
    detect = comp("LvlDetectBin", targetBinScript=ref("bin", "LvlAddTrash"), Tool=ref(tid, "BasicDrag"),
                  DustbinTarget=ref("bin_mouth"), clipIndex=i % 2, OnComplete=[done])
    return node(tid, name, (pos[0], pos[1], 0), comps=[
        disabled(box(0.5, 0.5)),
        comp("BasicDrag", canReturn=True, canDrag=False, childSprite=[ref(tid + "_art", "SpriteRenderer")], **clamp)],
        children=[node(tid + "_art", "Art", comps=[hint_sprite(art, 12), pulse()])] + list(children) +
                 [node(tid + "_sensor", "Sensor", comps=[circle(0.18), detect])], scale=1.3)


def puff_spots(id_, name, tip, fx, spots, active=False, radius=0.4):
    """A step's collider object: spots that puff `fx` once when the tool's tip first passes."""
    return node(id_, name, active=active, children=[
        node("%s_%d" % (id_, i), "Spot%d" % i, (x, y, 0), comps=[
            circle(radius), comp("PlayParticlesOnCollision", Target=ref(tip), ParticlePrefab=ref(fx))])
        for i, (x, y) in enumerate(spots)])


def variant_set(key, arts, surfaces, make_tool, sizes=(2.4, 2.8, 3.2), icons=None, sep=""):
    """Three variant tools of one step, "<key><sep>0" .. "<key><sep>2" (slot 0 is the step's tool; its name is the
    key with a capital first letter and the slot), each made by make_tool(id, name, art), and the scratch set that
    names them, with each slot's brush size. An art is a tool's art name, or whatever the level's make_tool takes
    (then icons: the three HUD icons, else art:icons/<art>)."""
    ids = ["%s%s%d" % (key, sep, i) for i in range(3)]
    tools = [make_tool(t, "%s%d" % (key[:1].upper() + key[1:], i), a) for i, (t, a) in enumerate(zip(ids, arts))]
    data = {"scratchManager": [{"scratchManager": ref(s, "ScratchCardManager"),
                                "brushSizes": [[z, z] for z in sizes]} for s in surfaces],
            "tool_Sprites": list(icons) if icons is not None else ["art:icons/" + a for a in arts],
            "tool_list": refs(ids, "BasicDrag"),
            "tool_tips": [ref(t + "_tip") for t in ids]}
    return ids, tools, data

# ---- output ----

def dumps(doc):
    return json.dumps(doc, indent=1) + "\n"


def write_all(outputs, root=ROOT):
    for rel, doc in outputs.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(dumps(doc))


def main(outputs):
    """Entry of a level's own script: writes its files into the repository (or the folder given)."""
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    write_all(outputs(), root)
