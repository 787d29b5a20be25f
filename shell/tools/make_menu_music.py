#!/usr/bin/env python3
"""Writes the menu music (content/sounds/shell/menu_music.wav): an eight-second loop of soft
plucked notes over a low drone, in a pentatonic scale so no two notes clash. The notes end
before the loop point, so the loop joins without a click. Plain Python; the same file on every
run."""
import math
import os
import struct
import sys
import wave

RATE = 11025
BPM = 96
BEAT = 60.0 / BPM
BARS = 4
LENGTH = BARS * 4 * BEAT  # seconds, one loop (10 s at 96 bpm)

# Pentatonic melody in eighth notes (semitones above A3; None rests).
MELODY = [0, 4, 7, 9, 7, 4, None, 2,
          4, 7, 9, 12, 9, 7, None, 4,
          2, 4, 7, 4, 2, 0, None, None,
          0, 2, 4, 7, 4, 2, 0, None]
ROOTS = [0, 5, 7, 0]  # one per bar, an octave below the melody


def freq(semitone, base=220.0):
    return base * 2 ** (semitone / 12)


def pluck(t, f, length):
    if t < 0 or t > length:
        return 0.0
    env = min(1.0, t / 0.01, (length - t) / 0.05) * math.exp(-t * 5)
    return env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))


def sample(t):
    v = 0.0
    eighth = BEAT / 2
    for i, note in enumerate(MELODY):
        if note is not None:
            start = i * eighth
            v += 0.35 * pluck(t - start, freq(note), min(eighth * 3, LENGTH - start))
    bar = int(t // (4 * BEAT))
    tb = t - bar * 4 * BEAT
    fade = min(1.0, tb / 0.3, (4 * BEAT - tb) / 0.3)  # each drone bar swells in and out
    v += 0.12 * fade * math.sin(2 * math.pi * freq(ROOTS[bar] - 12) * t)
    return v


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sounds", "shell")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    n = int(LENGTH * RATE)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, sample(i / RATE))) * 26000)) for i in range(n))
    with wave.open(os.path.join(out, "menu_music.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


if __name__ == "__main__":
    main()
