#!/usr/bin/env python3
"""Makes the game's sound effects and music as small mono WAV files.

Everything is synthesised from square, triangle, saw and noise voices with pitch slides and
envelopes, the way the old arcade sound chips did it, so the sounds are ours, tiny, and can be
changed by editing a line and running this again:

    python3 tools/audio/make_sounds.py            # writes assets/audio/*.wav
    python3 tools/audio/make_sounds.py --out DIR

The output is byte-for-byte the same on every run (no clock, no system random source), so the
committed files only change when this script does. Python 3 standard library only.
"""

import argparse
import math
import os
import struct
import wave

RATE = 22050


# --- voices ----------------------------------------------------------------------------------

class Noise:
    """A 15-bit linear-feedback shift register, clocked at the voice's frequency: the chip noise
    of the era. `short` picks the 93-step loop that sounds metallic."""

    def __init__(self, short=False):
        self.reg = 1
        self.short = short
        self.phase = 0.0
        self.out = 1.0

    def step(self, freq):
        self.phase += freq / RATE
        while self.phase >= 1.0:
            self.phase -= 1.0
            tap = 6 if self.short else 1
            bit = (self.reg ^ (self.reg >> tap)) & 1
            self.reg = (self.reg >> 1) | (bit << 14)
            self.out = 1.0 if self.reg & 1 else -1.0
        return self.out


def oscillator(shape, phase, duty=0.5):
    p = phase % 1.0
    if shape == "square":
        return 1.0 if p < duty else -1.0
    if shape == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if shape == "saw":
        return 2.0 * p - 1.0
    if shape == "sine":
        return math.sin(2.0 * math.pi * p)
    raise ValueError(shape)


def envelope(t, attack, sustain, decay, punch=0.0):
    """Attack up, hold (with an optional punch that fades over the hold), then a linear decay."""
    if t < attack:
        return t / attack
    t -= attack
    if t < sustain:
        return 1.0 + punch * (1.0 - t / sustain)
    t -= sustain
    if t < decay:
        return 1.0 - t / decay
    return 0.0


def tone(shape, start, end=None, attack=0.002, sustain=0.1, decay=0.1, duty=0.5, punch=0.0,
         vibrato=(0.0, 0.0), jump=None, curve=1.0, gain=1.0, lowpass=None):
    """One voice as a list of floats (the short default attack keeps the first sample from clicking).
    `start`..`end` Hz is the slide over the whole sound, shaped
    by `curve` (>1 slides late, <1 early); `jump` = (seconds, factor) changes the pitch at once,
    the two-note figure of coin sounds; `vibrato` = (Hz, depth as a fraction of the pitch)."""
    end = start if end is None else end
    length = attack + sustain + decay
    n = int(length * RATE)
    noise = Noise(short=shape == "metal") if shape in ("noise", "metal") else None
    out = []
    phase = 0.0
    smooth = 0.0
    alpha = None
    if lowpass:
        alpha = 1.0 - math.exp(-2.0 * math.pi * lowpass / RATE)
    for i in range(n):
        t = i / RATE
        x = (t / length) ** curve if length > 0 else 0.0
        freq = start + (end - start) * x
        if jump and t >= jump[0]:
            freq *= jump[1]
        if vibrato[0] > 0.0:
            freq *= 1.0 + vibrato[1] * math.sin(2.0 * math.pi * vibrato[0] * t)
        if noise:
            s = noise.step(freq)
        else:
            phase += freq / RATE
            s = oscillator(shape, phase, duty)
        if alpha is not None:
            smooth += alpha * (s - smooth)
            s = smooth
        out.append(s * envelope(t, attack, sustain, decay, punch) * gain)
    return out


def mix(*parts, offsets=None):
    offsets = offsets or [0.0] * len(parts)
    n = max(int(o * RATE) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * n
    for part, offset in zip(parts, offsets):
        start = int(offset * RATE)
        for i, s in enumerate(part):
            out[start + i] += s
    return out


def sequence(*parts, gap=0.0):
    out = []
    for part in parts:
        out.extend(part)
        out.extend([0.0] * int(gap * RATE))
    return out


# --- the effects -----------------------------------------------------------------------------

def effects():
    return {
        "button_click": tone("square", 1200, 900, sustain=0.012, decay=0.035, duty=0.5, gain=0.5),
        "mission_complete": sequence(
            *[tone("square", f, sustain=0.06, decay=0.05, duty=0.25, gain=0.45)
              for f in (523.25, 659.25, 783.99)],
            tone("square", 1046.5, sustain=0.12, decay=0.25, duty=0.25, vibrato=(7.0, 0.01), gain=0.45)),
        "mission_claim": tone("square", 1318.5, sustain=0.04, decay=0.16, duty=0.5, jump=(0.04, 1.5),
                              punch=0.4, gain=0.4),
        "death_pop": mix(tone("noise", 4000, 300, sustain=0.03, decay=0.16, punch=0.6, gain=0.55),
                         tone("square", 600, 120, sustain=0.02, decay=0.08, gain=0.3)),
        "ghost_death": tone("triangle", 700, 140, attack=0.02, sustain=0.25, decay=0.35,
                            vibrato=(9.0, 0.06), curve=0.7, gain=0.8),
        "player_hurt": mix(tone("saw", 520, 180, sustain=0.06, decay=0.18, punch=0.5, gain=0.4),
                           tone("noise", 1800, 900, sustain=0.02, decay=0.08, gain=0.3)),
        "player_death": sequence(
            tone("square", 660, 70, sustain=0.55, decay=0.35, duty=0.5, vibrato=(12.0, 0.05), curve=0.8, gain=0.4),
            tone("noise", 900, 200, sustain=0.05, decay=0.3, lowpass=1800, gain=0.6)),
        "enemy_hurt": mix(tone("noise", 3000, 1200, sustain=0.015, decay=0.06, punch=0.5, gain=0.45),
                          tone("square", 320, 150, sustain=0.02, decay=0.06, duty=0.25, gain=0.3)),
        "coin_collect": tone("square", 987.77, sustain=0.06, decay=0.24, duty=0.5, jump=(0.06, 4.0 / 3.0),
                             gain=0.4),
        "door_unlock": mix(tone("metal", 6000, 4000, sustain=0.01, decay=0.04, gain=0.35),
                           tone("square", 300, 900, sustain=0.18, decay=0.12, duty=0.25, curve=0.6, gain=0.35),
                           offsets=[0.0, 0.03]),
        "spike_trap": mix(tone("metal", 9000, 5000, sustain=0.02, decay=0.12, gain=0.35),
                          tone("saw", 1400, 420, sustain=0.02, decay=0.1, gain=0.3)),
        "door_lock": mix(tone("noise", 1500, 400, sustain=0.01, decay=0.05, lowpass=2500, gain=0.5),
                         tone("square", 170, 80, sustain=0.06, decay=0.16, punch=0.4, lowpass=900, gain=0.7)),
    }


# --- the music -------------------------------------------------------------------------------

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(name):
    pitch, octave = name[:-1], int(name[-1])
    if pitch.endswith("b"):
        pitch = {"Bb": "A#", "Eb": "D#", "Ab": "G#", "Db": "C#", "Gb": "F#"}[pitch]
    return 440.0 * 2.0 ** ((NOTE[pitch] + 12 * (octave + 1) - 69) / 12.0)


def notes(line):
    """Bars split by '|', one token per eighth: a note, '-' to hold it, '.' for silence.
    Returns (start step, length in steps, Hz)."""
    steps = line.replace("|", " ").split()
    out = []
    for i, token in enumerate(steps):
        if token == "-":
            if out:
                out[-1][1] += 1
        elif token == ".":
            continue
        else:
            out.append([i, 1, hz(token)])
    return out, len(steps)


def render_track(bpm, lead, bass, chords, drums, lead_duty=0.5):
    step = 60.0 / bpm / 2.0  # an eighth note
    lead_notes, total = notes(lead)
    bass_notes, _ = notes(bass)
    length = total * step
    out = [0.0] * int(length * RATE + 1)

    def put(samples, at):
        start = int(at * RATE)
        for i, s in enumerate(samples):
            if start + i < len(out):
                out[start + i] += s

    for start, steps, freq in lead_notes:
        d = steps * step
        put(tone("square", freq, sustain=d * 0.7, decay=d * 0.28, attack=0.004, duty=lead_duty,
                 vibrato=(6.0, 0.006) if steps > 1 else (0.0, 0.0), gain=0.22), start * step)
    for start, steps, freq in bass_notes:
        d = steps * step
        put(tone("triangle", freq, sustain=d * 0.85, decay=d * 0.12, attack=0.003, gain=0.42), start * step)
    # The chord as a sixteenth-note arpeggio, quiet and thin, fills the middle like a third channel.
    for bar, chord in enumerate(chords.split()):
        tones = [hz(n) for n in chord.split("+")]
        for k in range(16):
            put(tone("square", tones[k % len(tones)], sustain=step * 0.3, decay=step * 0.15, duty=0.125,
                     gain=0.06), (bar * 8 + k / 2.0) * step)
    kick = tone("triangle", 160, 45, sustain=0.03, decay=0.09, gain=0.55)
    snare = tone("noise", 5000, 2500, sustain=0.02, decay=0.1, gain=0.22)
    hat = tone("metal", 12000, sustain=0.005, decay=0.03, gain=0.08)
    sounds = {"k": kick, "s": snare, "h": hat}
    pattern = drums.replace("|", "")
    for i in range(total):
        for ch in pattern[i % len(pattern)]:
            if ch in sounds:
                put(sounds[ch], i * step)
    # Bars end on their own decay, so the last sample is near silence and the next track can start.
    return out


def music():
    climb = render_track(
        bpm=144,
        lead="A4 . C5 E5 A5 - G5 E5 | F5 - E5 C5 A4 - C5 . | G4 . C5 E5 G5 - E5 C5 | D5 - B4 G4 D5 - . . |"
             "A4 . C5 E5 A5 - B5 C6 | A5 - F5 A5 C6 - A5 F5 | G5 - D5 G5 B5 - A5 G5 | G#5 - E5 B4 G#4 - E4 .",
        bass="A2 A3 A2 A3 A2 A3 A2 A3 | F2 F3 F2 F3 F2 F3 F2 F3 | C3 C4 C3 C4 C3 C4 C3 C4 | G2 G3 G2 G3 G2 G3 G2 G3 |"
             "A2 A3 A2 A3 A2 A3 A2 A3 | F2 F3 F2 F3 F2 F3 F2 F3 | G2 G3 G2 G3 G2 G3 G2 G3 | E2 E3 E2 E3 E2 E3 E2 E3",
        chords="A4+C5+E5 F4+A4+C5 G4+C5+E5 G4+B4+D5 A4+C5+E5 F4+A4+C5 G4+B4+D5 G#4+B4+E5",
        drums="k h s h k k s h",
        lead_duty=0.5)
    halls = render_track(
        bpm=120,
        lead="D5 - - F5 A5 - G5 F5 | D5 - - . F5 - E5 D5 | E5 - - G5 C6 - Bb5 A5 | C#5 - - - E5 - - . |"
             "A5 - - G5 F5 - E5 D5 | Bb5 - - A5 G5 - F5 E5 | E5 - F5 - G5 - A5 - | C#6 - - - A5 - - .",
        bass="D3 - D3 - D2 - D3 - | Bb2 - Bb2 - Bb1 - Bb2 - | C3 - C3 - C2 - C3 - | A2 - A2 - A1 - A2 - |"
             "D3 - D3 - D2 - D3 - | G2 - G2 - G1 - G2 - | A2 - A2 - A1 - A2 - | A2 - A2 - E2 - C#3 -",
        chords="D4+F4+A4 Bb3+D4+F4 C4+E4+G4 A3+C#4+E4 D4+F4+A4 G3+Bb3+D4 A3+C#4+E4 A3+C#4+E4",
        drums="k . h . s . h h",
        lead_duty=0.25)
    return {"music_climb": climb, "music_halls": halls}


# --- files -----------------------------------------------------------------------------------

def normalise(samples, peak):
    top = max((abs(s) for s in samples), default=0.0)
    scale = peak / top if top > 0.0 else 1.0
    return [s * scale for s in samples]


def write_wav(path, samples, bits):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(RATE)
        if bits == 16:
            data = struct.pack("<%dh" % len(samples),
                               *(max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
        else:  # 8-bit WAV is unsigned around 128
            data = bytes(max(0, min(255, int(round(128 + s * 127)))) for s in samples)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, samples in effects().items():
        write_wav(os.path.join(args.out, name + ".wav"), normalise(samples, 0.8), 16)
    # Music is square waves and a triangle: 8 bits lose nothing audible and halve the files.
    for name, samples in music().items():
        write_wav(os.path.join(args.out, name + ".wav"), normalise(samples, 0.85), 8)
    for name in sorted(os.listdir(args.out)):
        if name.endswith(".wav"):
            print("%-22s %7d bytes" % (name, os.path.getsize(os.path.join(args.out, name))))


if __name__ == "__main__":
    main()
