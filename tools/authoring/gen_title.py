# Writes the title art of the loading screen (assets/preloadsecond/*):
# the SKORVAT letters, both signs, the shine and the title skeletons and
# effects. Run it from anywhere after changing the art:
#   python3 tools/authoring/gen_title.py
import json, os
R = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'preloadsecond')
def dump(path, obj):
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1, ensure_ascii=False); f.write('\n')

GLYPHS = {
 'S': 'M113 50 C104 28 42 26 41 60 C40 92 111 84 111 118 C111 154 48 158 37 132',
 'K': 'M43 32 L43 150 M109 34 L47 96 M64 80 L111 148',
 'O': 'M75 32 A37 59 0 1 1 75 150 A37 59 0 1 1 75 32 Z',
 'R': 'M44 150 L44 32 L80 32 C122 32 122 92 80 92 L48 92 M80 94 L112 148',
 'V': 'M37 34 L75 148 L113 34',
 'A': 'M35 150 L75 34 L115 150 M56 110 L94 110',
 'T': 'M34 38 L116 38 M75 38 L75 150',
}
WOOD = dict(shadow='#241206', shadowOp='0.6', outline='#3B200E', rim='#8C4A1A', rimW='38', faceTop='#FFDB94', faceBot='#E58A33',
            hl='#FFFFFF', hlOp='0.35', grain='#B5621F', grainOp='0.55')
RED = dict(shadow='#2A0504', shadowOp='0.6', outline='#4E0B08', rim='#F4C24A', rimW='44', faceTop='#F2513D', faceBot='#A8170F',
           hl='#FFE9A8', hlOp='0.7', grain='#FFD66B', grainOp='0.0')
pal = {'sprites': []}
for prefix, colours in (('wood', WOOD), ('red', RED)):
    for ch, d in GLYPHS.items():
        v = dict(colours); v['d'] = d
        pal['sprites'].append({'name': prefix + ch, 'vars': v})
dump(f'{R}/depend/letters.json', pal)

LETTERS = 'SKORVAT'
TILT = [-5, 3, -2, 4, -3, 2, -4]
STEP = 134
Y = -6
# Narrow phones are about 880 reference pixels wide: the 1000-wide title is drawn smaller.
SCALE = 0.86
def skeleton(prefix):
    parts = [{'name': 'board', 'sprite': prefix + 'Board', 'x': 0, 'y': -52}]
    anim = {'board': {'alpha': [[0, 0], [0.2, 1]],
                      'scale': [[0, 0.7, 0.7], [0.2, 1.04, 1.04], [0.3, 1, 1]]}}
    for i, ch in enumerate(LETTERS):
        x = -STEP * 3 + STEP * i
        parts.append({'name': ch, 'sprite': prefix + ch, 'x': x, 'y': Y, 'rotation': TILT[i]})
        s = round(0.1 + 0.07 * i, 3)
        t = lambda dt: round(s + dt, 3)
        anim[ch] = {
            'position': [[s, x, 300], [t(0.12), x, 225], [t(0.24), x, Y], [t(0.32), x, Y + 24], [t(0.4), x, Y]],
            'alpha': [[s, 0], [t(0.08), 1]],
            'scale': [[s, 0.9, 1.1], [t(0.22), 0.95, 1.06], [t(0.24), 1.14, 0.86], [t(0.32), 0.96, 1.05],
                      [t(0.4), 1, 1]],
            'rotation': [[s, TILT[i] * -3], [t(0.24), TILT[i]]],
        }
    return {'parts': parts, 'animations': {'drop': {'duration': 1.0, 'loop': False, 'tracks': anim}},
            'autoplay': 'drop'}

def title(name, prefix):
    return {'name': name, 'pos': [0, 560], 'size': [1000, 320], 'scale': SCALE,
            'components': [{'type': 'SkeletonAnimation', 'skeleton': skeleton(prefix),
                            'sprites': '@preloadsecond/depend.ab:SKORVATArt'}]}

def effect(name, beamColour, sparkColour):
    kids = [{'name': 'Beam', 'pos': [-720, 0], 'size': [150, 280], 'rotation': -18,
             'components': [{'type': 'Image', 'sprite': '@preloadsecond/depend.ab:SKORVATArt#beam',
                             'color': beamColour + '00', 'raycastTarget': False}]}]
    for i, (x, y) in enumerate(SPARKS):
        kids.append({'name': f'Spark{i + 1}', 'pos': [x, y], 'size': [96, 96], 'scale': [0, 0, 1],
                     'components': [{'type': 'Image', 'sprite': '@preloadsecond/depend.ab:SKORVATArt#spark',
                                     'color': sparkColour, 'raycastTarget': False}]})
    return {'name': name, 'anchorMin': [0, 0], 'anchorMax': [1, 1],
            'components': [{'type': 'Canvas', 'sortingOrder': 10}],
            'children': [{'name': 'SKORVAT0', 'pos': [0, 560], 'size': [1000, 340], 'scale': SCALE,
                          'components': [{'type': 'Mask', 'showMaskGraphic': False},
                                         {'type': 'Animator', 'controller': '@preloadsecond/depend.ab:SKORVATShine'}],
                          'children': kids}]}

# Spark spots: upper right of S, O, V, T and lower left of K.
SPARKS = [(-350, 75), (-95, 82), (180, 78), (440, 70), (-312, -78)]
def beam_x_time(x, t0, t1):  # when a beam crossing from -720 to 720 between t0 and t1 reaches x
    return t0 + (t1 - t0) * (x + 720) / 1440

def pop(at, size=1.2, life=0.28, spin=90):
    at = round(at, 3)
    return {'scale': [[0, 0, 0], [at, 0, 0], [round(at + life * 0.4, 3), size, size], [round(at + life, 3), 0, 0]],
            'rotation': [[at, 0], [round(at + life, 3), spin]]}

def state(wave2):
    # KVNT: a quicker sweep, then all sparks burst once more before the end.
    t0, t1 = (0.05, 0.6) if wave2 else (0.1, 0.8)
    life = 0.2 if wave2 else 0.28
    tracks = {'Beam': {'position': [[t0, -720, 0], [t1, 720, 0]],
                       'alpha': [[t0, 0], [t0 + 0.1, 0.75], [t1 - 0.1, 0.75], [t1, 0]]}}
    for i, (x, y) in enumerate(SPARKS):
        tr = pop(beam_x_time(x, t0, t1), life=life)
        if wave2:
            at = round(0.72 + 0.015 * i, 3)
            tr['scale'] += [[at, 0, 0], [round(at + 0.1, 3), 1.5, 1.5], [round(at + 0.22, 3), 0, 0]]
            tr['rotation'] += [[at, 0], [round(at + 0.22, 3), -120]]
        tracks[f'Spark{i + 1}'] = tr
    return {'duration': 1.0, 'loop': False, 'tracks': tracks}

dump(f'{R}/depend/shine.json', {'states': {'SKORVAT': state(False), 'KVNT': state(True)}})
dump(f'{R}/en/SKORVATTitle.json', title('SKORVATTitle', 'wood'))
dump(f'{R}/cn/SKORVATTitleCN.json', title('SKORVATTitleCN', 'red'))
dump(f'{R}/en/SKORVATWood.json', effect('SKORVATWood', '#FFF6DC', '#FFF2B0'))
dump(f'{R}/cn/SKORVATWoodCN.json', effect('SKORVATWoodCN', '#FFE08A', '#FFD24A'))

dump(f'{R}/depend/bundle.json', {'assets': [
    {'name': 'SKORVATArt', 'type': 'sheet', 'sprites': [
        {'name': 'woodBoard', 'svg': 'boardWood.svg', 'size': [1000, 200]},
        {'name': 'redBoard', 'svg': 'boardRed.svg', 'size': [1000, 200]},
        {'name': 'beam', 'svg': 'beam.svg', 'size': [150, 280]},
        {'name': 'spark', 'svg': 'spark.svg', 'size': [96, 96]}],
     'family': {'svg': 'letter.svg', 'palette': 'letters.json', 'size': [150, 190]}},
    {'name': 'SKORVATShine', 'type': 'json', 'file': 'shine.json'}]})
dump(f'{R}/en/bundle.json', {'assets': [
    {'name': 'SKORVATTitle', 'type': 'template', 'file': 'SKORVATTitle.json'},
    {'name': 'SKORVATWood', 'type': 'template', 'file': 'SKORVATWood.json'}]})
dump(f'{R}/cn/bundle.json', {'assets': [
    {'name': 'SKORVATTitleCN', 'type': 'template', 'file': 'SKORVATTitleCN.json'},
    {'name': 'SKORVATWoodCN', 'type': 'template', 'file': 'SKORVATWoodCN.json'}]})
