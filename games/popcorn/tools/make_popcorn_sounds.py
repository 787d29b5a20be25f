#!/usr/bin/env python3
"""Writes the popcorn levels' sounds into content/sounds/popcorn/: a kernel popping, the vehicle
arriving and driving off, the win and fail stings, and a short background loop. Plain Python;
a fixed noise sequence makes every run write the same files."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import sound_file  # noqa: E402  (the shared WAV writer)
from sound_file import RATE, Noise, envelope  # noqa: E402


def render(seconds, voice):
    return [voice(i / RATE) for i in range(int(seconds * RATE))]


def pop():
    noise = Noise()
    low = [0.0]

    def voice(t):
        # A short thump falling in pitch, with a click of bright noise on top.
        thump = math.sin(2 * math.pi * (140 + 700 * math.exp(-t * 40)) * t) * envelope(t, 0.001, 0.025)
        crack = noise.next()
        low[0] += (crack - low[0]) * 0.4
        return 0.8 * thump + 0.5 * (crack - low[0]) * envelope(t, 0.0005, 0.004)

    return render(0.09, voice)


def engine_rumble(seconds, start_hz, end_hz, fade_in, fade_out):
    noise = Noise(0x1234567)

    def voice(t):
        hz = start_hz + (end_hz - start_hz) * t / seconds
        phase = 2 * math.pi * hz * t
        body = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(3 * phase)
        gain = min(1.0, t / fade_in, (seconds - t) / fade_out)
        return gain * (0.5 * body + 0.15 * noise.next())

    return render(seconds, voice)


def horn(seconds):
    def voice(t):
        gain = min(1.0, t / 0.02, (seconds - t) / 0.05)
        return gain * 0.5 * (math.sin(2 * math.pi * 392 * t) + math.sin(2 * math.pi * 494 * t))

    return render(seconds, voice)


def vehicle_come():
    return engine_rumble(1.2, 45, 30, 0.3, 0.4)


def vehicle_out():
    samples = horn(0.25) + [0.0] * int(0.05 * RATE) + horn(0.25)
    rev = engine_rumble(1.4, 35, 80, 0.05, 0.6)
    return samples + rev


def arpeggio(notes, step, last, decay):
    def voice(t):
        v = 0.0
        for i, hz in enumerate(notes):
            start = i * step
            length = last if i == len(notes) - 1 else step * 1.5
            dt = t - start
            if 0 <= dt <= length:
                gain = min(1.0, dt / 0.005, (length - dt) / 0.03) * math.exp(-dt / decay)
                v += gain * (math.sin(2 * math.pi * hz * dt) + 0.25 * math.sin(6 * math.pi * hz * dt))
        return 0.5 * v

    return render(step * (len(notes) - 1) + last, voice)


def level_complete():
    return arpeggio([523.25, 659.25, 783.99, 1046.5, 1318.5], 0.1, 0.8, 0.3)


def level_fail():
    return arpeggio([392.0, 349.2, 311.1, 261.6], 0.22, 0.9, 0.4)


def background():
    """Eight bars of a light bass-and-bell loop; every note ends before the loop point."""
    beat = 60.0 / 110
    length = 16 * beat
    bass = [0, 0, 5, 5, 7, 7, 5, 5, 0, 0, 5, 5, 7, 7, 0, 0]
    bells = [12, None, 16, 19, None, 16, 14, None, 12, None, 16, 21, 19, None, 16, None]

    def note(dt, hz, length_s, decay):
        if dt < 0 or dt > length_s:
            return 0.0
        gain = min(1.0, dt / 0.01, (length_s - dt) / 0.05) * math.exp(-dt / decay)
        return gain * math.sin(2 * math.pi * hz * dt)

    def voice(t):
        v = 0.0
        for i, semi in enumerate(bass):
            v += 0.35 * note(t - i * beat, 110 * 2 ** (semi / 12), beat * 0.9, 0.4)
        for i, semi in enumerate(bells):
            if semi is not None:
                v += 0.25 * note(t - i * beat, 220 * 2 ** (semi / 12), beat * 0.9, 0.25)
        return v

    return render(length, voice)


def write(folder, name, samples, peak=0.8):
    sound_file.write_wav(os.path.join(folder, name + ".wav"), samples, peak)
    print(f"{name}.wav  {len(samples) / RATE:.3f} s")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "..", "content", "sounds", "popcorn")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(folder, exist_ok=True)
    write(folder, "pop_create", pop())
    write(folder, "vehicle_come", vehicle_come())
    write(folder, "vehicle_out", vehicle_out())
    write(folder, "level_complete", level_complete())
    write(folder, "level_fail", level_fail())
    write(folder, "background", background(), peak=0.6)


if __name__ == "__main__":
    main()
