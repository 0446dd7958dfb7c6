#!/usr/bin/env python3
"""Writes the game's sounds under assets/sounds/: the music loop "Background" and the short effects
of the round, synthesised here, encoded to Ogg Vorbis with oggenc (Debian vorbis-tools), each with
its clip file. The output is committed, so building the game never needs this tool.

    python3 tools/make_sounds.py            # writes the .ogg and .json files
    python3 tools/make_sounds.py --check    # the clip files match what the tool would write

Everything is mono at 22050 Hz; the same input gives the same samples (no randomness), and oggenc
gets a fixed stream serial number so that a run on the same encoder gives the same bytes."""

import json
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"
RATE = 22050
QUALITY = "1"
SERIAL = "20261223"

# The loop: 16 bars of 2 seconds (120 bpm, 4 beats a bar) = 32 s.
BEAT = 0.5
BARS = 16
CHORDS = [  # semitones above A3 (220 Hz): Am, F, C, G, four bars each
    (0, 3, 7), (-4, 0, 3), (3, 7, 10), (-2, 2, 5),
]
MELODY = [12, 15, 19, 15, 17, 15, 12, 10]  # one note a beat, over each chord


def freq(semitones):
    return 220.0 * 2.0 ** (semitones / 12.0)


def envelope(t, length, attack, release):
    if t < 0.0 or t >= length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * r


def add_tone(buffer, start, length, hz, gain, attack=0.01, release=0.05, harmonics=(1.0,), bend=0.0):
    first = int(round(start * RATE))
    count = int(round(length * RATE))
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = hz * (1.0 + bend * t / length)
        phase += 2.0 * math.pi * f / RATE
        value = sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics))
        index = first + i
        if 0 <= index < len(buffer):
            buffer[index] += gain * envelope(t, length, attack, release) * value


def background():
    seconds = BARS * 4 * BEAT
    buffer = [0.0] * int(round(seconds * RATE))
    for bar in range(BARS):
        chord = CHORDS[(bar // 4) % len(CHORDS)]
        start = bar * 4 * BEAT
        # A soft pad that swells in and out inside its bar, so the loop's ends meet at silence.
        for note in chord:
            add_tone(buffer, start, 4 * BEAT, freq(note), 0.07, attack=0.6, release=0.9, harmonics=(1.0, 0.3))
        add_tone(buffer, start, 4 * BEAT, freq(chord[0] - 12), 0.10, attack=0.3, release=0.8, harmonics=(1.0, 0.5, 0.2))
        for beat in range(4):
            note = MELODY[(bar * 4 + beat) % len(MELODY)] + (chord[0] if bar % 2 else 0)
            add_tone(buffer, start + beat * BEAT, 0.42, freq(note), 0.09, attack=0.005, release=0.3,
                     harmonics=(1.0, 0.4, 0.15))
    return buffer


def effect(notes, total):
    buffer = [0.0] * int(round(total * RATE))
    for start, length, semitones, gain, bend in notes:
        add_tone(buffer, start, length, freq(semitones), gain, attack=0.004, release=length * 0.6,
                 harmonics=(1.0, 0.5, 0.25), bend=bend)
    return buffer


def sounds():
    return {
        "Background": background(),
        # A handle taken: a short rising blip.
        "Press": effect([(0.0, 0.09, 24, 0.45, 0.25)], 0.1),
        # A handle let go: a short falling one.
        "Release": effect([(0.0, 0.11, 19, 0.4, -0.2)], 0.12),
        # The finish button: two notes up.
        "Finish": effect([(0.0, 0.14, 15, 0.4, 0.0), (0.12, 0.24, 22, 0.4, 0.0)], 0.38),
        # The win: an arpeggio to the octave.
        "Win": effect([(0.0, 0.3, 12, 0.35, 0.0), (0.15, 0.3, 16, 0.35, 0.0), (0.3, 0.3, 19, 0.35, 0.0),
                       (0.45, 0.8, 24, 0.4, 0.0)], 1.3),
    }


def pcm16(samples):
    peak = max(1.0, max(abs(s) for s in samples))
    return b"".join(struct.pack("<h", int(round(32767 * s / peak))) for s in samples)


def clip_file(name, count):
    return json.dumps({"kind": "sound", "name": name, "file": "sounds/%s.ogg" % name,
                       "length": round(count / RATE, 6), "channels": 1, "sampleRate": RATE}, indent=1) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    all_sounds = sounds()
    stale = []
    for name, samples in all_sounds.items():
        text = clip_file(name, len(samples))
        path = ASSETS / "sounds" / (name + ".json")
        if check:
            if not path.exists() or path.read_text() != text or not (ASSETS / "sounds" / (name + ".ogg")).exists():
                stale.append(name)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    if check:
        if stale:
            print("make_sounds: stale sounds: " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    oggenc = shutil.which("oggenc")
    if not oggenc:
        print("make_sounds: oggenc not found (Debian package vorbis-tools)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as folder:
        for name, samples in all_sounds.items():
            wav = pathlib.Path(folder) / (name + ".wav")
            with wave.open(str(wav), "wb") as out:
                out.setnchannels(1)
                out.setsampwidth(2)
                out.setframerate(RATE)
                out.writeframes(pcm16(samples))
            target = ASSETS / "sounds" / (name + ".ogg")
            subprocess.run([oggenc, "-Q", "-q", QUALITY, "-s", SERIAL, "-o", str(target), str(wav)], check=True)
            print("%s: %.2f s, %d bytes" % (name, len(samples) / RATE, target.stat().st_size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
