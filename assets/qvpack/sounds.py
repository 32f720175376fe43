"""Sounds as 16 kHz mono WAV files of an exact length: voice lines spoken by espeak-ng when it is installed
(a voice-like warble otherwise), effects and music synthesised by kind."""

import array
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

RATE = 16000
ESPEAK = shutil.which("espeak-ng")
ESPEAK_WORDS_PER_MINUTE = 165


def frames_for(seconds):
    return int(round(seconds * RATE))


def _write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(array.array("h", (max(-32767, min(32767, int(s))) for s in samples)).tobytes())


def _fit(samples, count):
    """Pads with silence or cuts to exactly count samples, fading the last 10 ms of a cut."""
    samples = list(samples[:count])
    if len(samples) == count:
        fade = min(count, RATE // 100)
        for i in range(fade):
            samples[count - fade + i] *= (fade - i) / fade
    return samples + [0.0] * (count - len(samples))


def _read_resampled(path):
    with wave.open(path, "rb") as w:
        rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if width != 2:
        raise ValueError("unexpected sample width in " + path)
    mono = data[::channels]
    step = rate / RATE
    count = int(len(mono) / step)
    out = []
    for i in range(count):
        pos = i * step
        j = int(pos)
        frac = pos - j
        a = mono[j]
        b = mono[j + 1] if j + 1 < len(mono) else a
        out.append(a + (b - a) * frac)
    return out


def _speak(text, speed, workdir):
    out = os.path.join(workdir, "line.wav")
    subprocess.run([ESPEAK, "-s", str(speed), "-w", out, text], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return _read_resampled(out)


def voice(text, seconds):
    """The line spoken within seconds: a faster rate when the natural reading would not fit."""
    count = frames_for(seconds)
    if ESPEAK:
        with tempfile.TemporaryDirectory() as workdir:
            speed = ESPEAK_WORDS_PER_MINUTE
            samples = _speak(text, speed, workdir)
            if len(samples) > count:
                speed = int(speed * len(samples) / count * 1.05) + 1
                samples = _speak(text, speed, workdir)
            return _fit(samples, count)
    return _fit(_warble(text, seconds), count)


def _warble(text, seconds):
    """A sing-song stand-in for speech: one syllable-like tone per word."""
    words = max(1, len(text.split()))
    count = frames_for(seconds * 0.85)
    per_word = max(1, count // words)
    out = []
    for i in range(count):
        word, t = divmod(i, per_word)
        pitch = 220 + 40 * math.sin(word * 1.7)
        envelope = math.sin(math.pi * t / per_word) ** 0.5
        out.append(7000 * envelope * math.sin(2 * math.pi * pitch * i / RATE * (1 + 0.02 * math.sin(i / 300))))
    return out


def _tone(count, pitch, decay, amplitude=9000):
    return [amplitude * math.exp(-decay * i / RATE) * math.sin(2 * math.pi * pitch * i / RATE) for i in range(count)]


def _sweep(count, start, end):
    out, phase = [], 0.0
    for i in range(count):
        f = start + (end - start) * i / count
        phase += 2 * math.pi * f / RATE
        out.append(8000 * math.sin(math.pi * i / count) * math.sin(phase))
    return out


def _noise(count, seed, smooth, amplitude):
    rng = random.Random(seed)
    out, level = [], 0.0
    for i in range(count):
        level += (rng.uniform(-1, 1) - level) * smooth
        edge = min(1.0, i / (RATE * 0.02), (count - i) / (RATE * 0.02))
        out.append(amplitude * edge * level)
    return out


def _sparkle(count, pitch, seed):
    rng = random.Random(seed)
    out = [0.0] * count
    note = RATE // 12
    for start in range(0, count - note // 2, note // 2):
        f = pitch * rng.choice((1.0, 1.25, 1.5, 2.0))
        for i in range(min(note, count - start)):
            out[start + i] += 4500 * math.exp(-8 * i / note) * math.sin(2 * math.pi * f * i / RATE)
    return out


def _music(count, root):
    """A gentle looping tune: a bar of arpeggio per chord over a soft bass."""
    chords = [(0, 4, 7), (5, 9, 12), (7, 11, 14), (0, 4, 7)]
    note_len = RATE // 4
    out = []
    for i in range(count):
        bar = (i * len(chords)) // count
        step = (i // note_len) % 3
        t = (i % note_len) / RATE
        semis = chords[bar][step]
        f = root * 2 ** (semis / 12)
        lead = 4000 * math.exp(-4 * t) * math.sin(2 * math.pi * f * i / RATE)
        bass = 2500 * math.sin(2 * math.pi * (root / 2) * 2 ** (chords[bar][0] / 12) * i / RATE)
        out.append(lead + bass)
    return out


def effect(kind, seconds, pitch, seed):
    count = frames_for(seconds)
    makers = {
        "click": lambda: _tone(count, pitch, 40),
        "pop": lambda: _tone(count, pitch, 25),
        "thud": lambda: _tone(count, pitch, 18, 12000),
        "sweep_up": lambda: _sweep(count, pitch, pitch * 2.5),
        "sweep_down": lambda: _sweep(count, pitch, pitch / 2.5),
        "sparkle": lambda: _sparkle(count, pitch, seed),
        "noise": lambda: _noise(count, seed, 0.5, 5000),
        "rip": lambda: _noise(count, seed, 0.9, 8000),
        "squelch": lambda: [a + b for a, b in zip(_noise(count, seed, 0.1, 6000), _tone(count, pitch, 6, 3000))],
        "hum": lambda: [a + b for a, b in zip(_noise(count, seed, 0.05, 4000), _tone(count, pitch, 0, 2500))],
        "music": lambda: _music(count, pitch),
    }
    return _fit(makers[kind](), count)


def write(path, samples):
    _write(path, samples)


def duration_of(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate()
