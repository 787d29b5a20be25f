"""What the Python asset generators share for the sounds they make in code: a fixed noise
sequence (never the system's random numbers, so every run writes the same bytes), the
attack-and-fall envelope, and the writing of a clip as a 16-bit mono WAV file, scaled to a peak
with its last 5 ms faded to silence. Generators import it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
    import sound_file
"""
import math
import struct
import wave

RATE = 22050


class Noise:
    """A fixed linear congruential sequence in [-1, 1)."""

    def __init__(self, seed=0x2545F491):
        self.state = seed

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 24) * 2.0 - 1.0


def envelope(t, attack, decay):
    """Rises over `attack` seconds, then falls by e every `decay` seconds."""
    return t / attack if t < attack else math.exp(-(t - attack) / decay)


def write_wav(path, samples, peak=0.8, rate=RATE):
    """Writes `samples` (changed in place by the fade) with the loudest one at `peak`."""
    top = max(abs(s) for s in samples) or 1.0
    scale = peak / top
    fade = int(0.005 * rate)
    for i in range(min(fade, len(samples))):
        samples[len(samples) - 1 - i] *= i / fade
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)
