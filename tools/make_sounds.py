#!/usr/bin/env python3
"""Writes the game's sounds under assets/sounds/: the music loop "Background" and the short effects
of the round, synthesised here, encoded to Ogg Vorbis with oggenc (Debian vorbis-tools), each with
its clip file. The output is committed, so building the game never needs this tool.

    python3 tools/make_sounds.py            # writes the .ogg and .json files
    python3 tools/make_sounds.py --check    # the clip files match what the tool would write

The effects are mono and the music stereo, at 22050 Hz; every note starts and ends on an envelope.
The same input gives the same samples (the music's variations come from a fixed-seed generator),
and oggenc gets a fixed stream serial number so that a run on the same encoder gives the same bytes."""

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

# The loop: 64 bars of 2 seconds (120 bpm, 4 beats a bar) = 128 s, in four sections of 16 bars,
# each with its own chords; the melody is made afresh for every bar from the bar's chord.
BEAT = 0.5
BARS = 64
SECTIONS = [  # semitones above A3 (220 Hz), a chord per bar, four bars each
    [(0, 3, 7), (-4, 0, 3), (3, 7, 10), (-2, 2, 5)],      # Am F C G
    [(5, 8, 12), (3, 7, 10), (-4, 0, 3), (-2, 2, 5)],      # Dm C F G
    [(0, 3, 7), (-5, -2, 2), (-4, 0, 3), (-2, 2, 5)],      # Am Em F G
    [(-4, 0, 3), (-2, 2, 5), (0, 3, 7), (0, 3, 7)],        # F G Am Am: the way home to the start
]
# Where each voice stands, from -1 (left) to 1 (right).
PAN = {"pad": 0.0, "bass": 0.0, "melody": -0.35, "bells": 0.45}
SEED = 20270102

def freq(semitones):
    return 220.0 * 2.0 ** (semitones / 12.0)


def envelope(t, length, attack, release):
    if t < 0.0 or t >= length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * r


def add_tone(buffer, start, length, hz, gain, attack=0.01, release=0.05, harmonics=(1.0,), bend=0.0, pan=None):
    """Adds a note to a mono buffer, or to a stereo pair of buffers at `pan` (equal-power)."""
    first = int(round(start * RATE))
    count = int(round(length * RATE))
    if pan is None:
        targets = [(buffer, 1.0)]
    else:
        angle = (pan + 1.0) * math.pi / 4.0
        targets = [(buffer[0], math.cos(angle)), (buffer[1], math.sin(angle))]
    phase = 0.0
    size = len(targets[0][0])
    for i in range(count):
        t = i / RATE
        f = hz * (1.0 + bend * t / length)
        phase += 2.0 * math.pi * f / RATE
        index = first + i
        if not 0 <= index < size:
            continue
        value = gain * envelope(t, length, attack, release) * sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics))
        for channel, weight in targets:
            channel[index] += weight * value


class Tunes:
    """A small fixed-seed generator: the same melodies on every run."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % n


def melody_for(bar, chord, tunes):
    """Four to eight notes of the bar's chord and its passing tones, up to an octave above."""
    scale = sorted({n + o for n in chord for o in (12, 24)} | {chord[0] + 14, chord[0] + 17})
    notes, at = [], 0.0
    step = tunes.below(len(scale))
    while at < 4 * BEAT - 1e-6:
        length = BEAT if tunes.below(3) else BEAT / 2
        if tunes.below(6):  # a rest now and then
            step = max(0, min(len(scale) - 1, step + tunes.below(5) - 2))
            notes.append((at, length, scale[step]))
        at += length
    return notes


def background(played=True):
    """The music; with `played` false only its silent frame (the check needs its length and channels,
    not a minute of synthesis)."""
    seconds = BARS * 4 * BEAT
    size = int(round(seconds * RATE))
    stereo = ([0.0] * size, [0.0] * size)
    if not played:
        return stereo
    tunes = Tunes(SEED)
    for bar in range(BARS):
        section = SECTIONS[(bar // 16) % len(SECTIONS)]
        chord = section[(bar // 4) % len(section)]
        start = bar * 4 * BEAT
        # A soft pad that swells in and out inside its bar, so the loop's ends meet at silence.
        for note in chord:
            add_tone(stereo, start, 4 * BEAT, freq(note), 0.06, attack=0.6, release=0.9, harmonics=(1.0, 0.3),
                     pan=PAN["pad"] + (0.5 if note == chord[1] else -0.5 if note == chord[2] else 0.0))
        # The bass: the root on the beats, a fifth on the off-beat in the busier sections.
        for beat in range(4):
            root = chord[0] - 12 + (7 if bar % 16 >= 8 and beat == 2 else 0)
            add_tone(stereo, start + beat * BEAT, BEAT * 0.9, freq(root), 0.09, attack=0.01, release=0.3,
                     harmonics=(1.0, 0.5, 0.2), pan=PAN["bass"])
        # The melody, new every bar; quiet in the first bar and the last, so the loop starts and ends softly.
        if 0 < bar < BARS - 1:
            for at, length, note in melody_for(bar, chord, tunes):
                add_tone(stereo, start + at, length * 0.85, freq(note), 0.08, attack=0.006, release=length * 0.5,
                         harmonics=(1.0, 0.4, 0.15), pan=PAN["melody"])
        # Bells on the off-beats in the second half of each section.
        if bar % 16 >= 8 and bar < BARS - 1:
            for beat in range(4):
                note = chord[beat % 3] + 24
                add_tone(stereo, start + beat * BEAT + BEAT / 2, 0.3, freq(note), 0.035, attack=0.003, release=0.25,
                         harmonics=(1.0, 0.0, 0.3), pan=PAN["bells"])
    return stereo


def effect(notes, total):
    buffer = [0.0] * int(round(total * RATE))
    for start, length, semitones, gain, bend in notes:
        add_tone(buffer, start, length, freq(semitones), gain, attack=0.004, release=length * 0.6,
                 harmonics=(1.0, 0.5, 0.25), bend=bend)
    return buffer


def sounds(played=True):
    return {
        "Background": background(played),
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


def channels_of(samples):
    """A stereo clip is a pair of channels, a mono one a single list."""
    return list(samples) if isinstance(samples, tuple) else [samples]


def pcm16(samples):
    channels = channels_of(samples)
    peak = max(1.0, max(abs(s) for channel in channels for s in channel))
    frames = zip(*channels)
    return b"".join(struct.pack("<%dh" % len(channels), *(int(round(32767 * s / peak)) for s in frame)) for frame in frames)


def clip_file(name, samples):
    channels = channels_of(samples)
    return json.dumps({"kind": "sound", "name": name, "file": "sounds/%s.ogg" % name,
                       "length": round(len(channels[0]) / RATE, 6), "channels": len(channels), "sampleRate": RATE},
                      indent=1) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    all_sounds = sounds(played=not check)
    stale = []
    for name, samples in all_sounds.items():
        text = clip_file(name, samples)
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
                out.setnchannels(len(channels_of(samples)))
                out.setsampwidth(2)
                out.setframerate(RATE)
                out.writeframes(pcm16(samples))
            target = ASSETS / "sounds" / (name + ".ogg")
            subprocess.run([oggenc, "-Q", "-q", QUALITY, "-s", SERIAL, "-o", str(target), str(wav)], check=True)
            print("%s: %.2f s, %d bytes" % (name, len(channels_of(samples)[0]) / RATE, target.stat().st_size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
