"""The battle's sounds, synthesised: blows, bows, engines, casts, the camera's call to arms, the soldiers'
charge, victory and defeat. Mono, 16 bits, 22050 samples a second; every sound starts at once and fades
out, so that many may overlap in a melee.
"""

import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def at(track, seconds):
    return silence(seconds) + track


def tone(freq, seconds, decay, amp=1.0, shape="sine", vibrato=0.0, glide=0.0, attack=0.005):
    out = []
    phase = 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        f = freq * (1 + glide * t) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "saw":
            v = sum(math.sin(phase * k) / k for k in range(1, 8)) * 0.6
        else:  # a soft square, for horns
            v = sum(math.sin(phase * k) / k for k in (1, 3, 5, 7)) * 0.8
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(v * env * amp)
    return out


def noise(seconds, decay, amp=1.0, smooth=0.0, seed=1, attack=0.002, swell=0.0):
    """White noise through a one-pole low-pass (smooth near 1 is darker)."""
    r = random.Random(seed)
    out, y = [], 0.0
    for i in range(int(RATE * seconds)):
        t = i / RATE
        y = smooth * y + (1 - smooth) * r.uniform(-1, 1)
        env = min(1.0, t / attack) * math.exp(-t * decay)
        if swell:
            env *= math.sin(math.pi * min(1.0, t / swell)) if t < swell else math.exp(-(t - swell) * decay)
        out.append(y * env * amp)
    return out


def pluck(freq, seconds, amp=1.0, damping=0.996, seed=2):
    """A plucked string: a burst of noise round a delay line that loses its highs."""
    r = random.Random(seed)
    period = int(RATE / freq)
    line = [r.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(RATE * seconds)):
        v = line[i % period]
        nxt = line[(i + 1) % period]
        line[i % period] = damping * 0.5 * (v + nxt)
        out.append(v * amp)
    return out


def normalise(track, peak=0.85):
    top = max(1e-9, max(abs(v) for v in track))
    fade = int(RATE * 0.01)
    out = [v / top * peak for v in track]
    for i in range(min(fade, len(out))):
        out[-1 - i] *= i / fade
    return out


def sword():
    metal = mix(tone(1180, 0.35, 14, 0.5), tone(2630, 0.3, 18, 0.35), tone(3910, 0.25, 24, 0.25),
                tone(1720, 0.3, 16, 0.3))
    return mix(metal, noise(0.06, 60, 0.8, 0.2, seed=3))


def heavy():
    thud = tone(95, 0.4, 9, 1.0, glide=-0.8)
    return mix(thud, noise(0.25, 16, 0.7, 0.7, seed=4), tone(820, 0.3, 12, 0.25), tone(1930, 0.25, 16, 0.2))


def bow():
    return mix(pluck(196, 0.4, 0.9, 0.994), at(noise(0.25, 10, 0.35, 0.5, seed=5, swell=0.06), 0.02))


def crossbow():
    return mix(pluck(131, 0.4, 1.0, 0.99, seed=6), noise(0.05, 50, 0.8, 0.3, seed=7),
               at(noise(0.3, 8, 0.3, 0.6, seed=8, swell=0.08), 0.03))


def catapult():
    creak = mix(*[at(noise(0.03, 80, 0.4, 0.3, seed=20 + k), 0.03 * k) for k in range(6)])
    whoosh = at(noise(0.6, 5, 0.9, 0.85, seed=9, swell=0.25), 0.15)
    return mix(creak, whoosh, at(tone(70, 0.3, 10, 0.7), 0.16))


def cast():
    notes = [523, 659, 784, 1047, 1319]
    return mix(*[at(tone(f, 0.6, 5, 0.35, vibrato=0.004), 0.07 * k) for k, f in enumerate(notes)],
               noise(0.7, 4, 0.12, 0.2, seed=10, swell=0.3))


def heal():
    bell = []
    for k, f in enumerate([1047, 1319, 1568]):
        bell.append(at(mix(tone(f, 0.9, 4, 0.4), tone(f * 2.76, 0.6, 9, 0.12)), 0.1 * k))
    return mix(*bell)


def quake():
    return mix(noise(1.3, 2.5, 1.0, 0.97, seed=11, attack=0.03), tone(48, 1.2, 3, 0.8), tone(36, 1.2, 2.5, 0.6),
               at(noise(0.3, 12, 0.5, 0.8, seed=12), 0.05))


def barrage():
    rise = noise(0.6, 0.5, 0.7, 0.6, seed=13, swell=0.55)
    hits = mix(*[at(mix(tone(900 + 120 * k, 0.3, 14, 0.3), noise(0.08, 40, 0.6, 0.4, seed=30 + k)),
                    0.45 + 0.09 * k) for k in range(4)])
    return mix(rise, hits)


def horn_note(freq, start, seconds, amp=0.6):
    return at(tone(freq, seconds, 1.2, amp, "square", vibrato=0.006, attack=0.06), start)


def shout():
    return mix(horn_note(196, 0.0, 0.45), horn_note(262, 0.4, 0.9, 0.7), noise(1.2, 2, 0.08, 0.9, seed=14))


def charge():
    drums = mix(*[at(mix(tone(70, 0.35, 10, 0.9, glide=-0.5), noise(0.1, 30, 0.5, 0.6, seed=40 + k)), 0.22 * k)
                  for k in range(4)])
    roar = at(noise(0.8, 3, 0.4, 0.9, seed=15, swell=0.3), 0.3)
    return mix(drums, roar)


def win():
    notes = [(523, 0.0, 0.25), (659, 0.18, 0.25), (784, 0.36, 0.3), (1047, 0.58, 1.0)]
    brass = [horn_note(f, t, d, 0.5) for f, t, d in notes]
    return mix(*brass, at(tone(262, 1.0, 1.5, 0.3, "square"), 0.58))


def lose():
    notes = [(392, 0.0, 0.5), (311, 0.45, 0.5), (262, 0.9, 1.1)]
    return mix(*[horn_note(f, t, d, 0.5) for f, t, d in notes], at(tone(131, 1.1, 1.2, 0.3, "square"), 0.9))


SOUNDS = {"sword": sword, "heavy": heavy, "bow": bow, "crossbow": crossbow, "catapult": catapult,
          "cast": cast, "heal": heal, "quake": quake, "barrage": barrage, "shout": shout, "charge": charge,
          "win": win, "lose": lose}


def write(path, track):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in normalise(track)))


def make(folder):
    for name, build in SOUNDS.items():
        write(f"{folder}/{name}.wav", build())
