#!/usr/bin/python3
"""Synthesises Saltmarrow's seven sounds and encodes them as Ogg Vorbis.

Run from anywhere:  /usr/bin/python3 tools/build_sounds.py [--check] [--only=NAME]

Everything is made from numbers here (numpy for the synthesis, oggenc for
the encoding); no recorded samples are used.  Fixed random seeds and a fixed
Ogg stream serial make the output the same on every run.

The three looping sounds (Music, LaudanumDrone, SFXWriting) are rendered on a
circular time line: a note or stroke that runs past the end is folded back
onto the start, noise is shaped in the frequency domain over the whole loop,
reverb is a circular convolution and every continuous oscillator completes a
whole number of cycles per loop.  The last sample therefore flows into the
first exactly as any sample flows into the next, and the game can loop the
files sample by sample.  Vorbis, though, codes the last few samples of a
file a little less exactly than the rest (it extrapolates past the end), so
each loop is cut at a quiet point, and where several quiet points are on offer
each is encoded and the one whose decoded seam is smoothest is kept.

The music's score is assets/sounds/src/music_score.txt.

--only=NAME rebuilds just that sound (may be repeated).
--check only decodes the existing files and prints their measurements
(frames, duration, peak, RMS and, for the loops, the jump across the seam).
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from sound_synth import (  # noqa: F401  (the voices and helpers the pieces use)
    BELL_PARTIALS,
    LoopBuffer,
    NOTE_OFFSETS,
    band_mask,
    bass_tone,
    bell_tone,
    coloured_noise,
    fade_edges,
    fft_filter,
    flute_tone,
    freq_of,
    make_ir,
    midi_of,
    normalise,
    pad_tone,
    pan_gains,
    pluck_tone,
    quiet_points,
    raised_cosine,
    reverb,
    to_stereo,
    trim_tail,
)

SR = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "sounds")
SCORE_PATH = os.path.join(OUT_DIR, "src", "music_score.txt")

# The sounder keeps sounds shorter than this many frames in memory and
# streams the rest; the short effects must stay well below it.
MEMORY_LIMIT_FRAMES = 88200

LOOPED = ("Music", "LaudanumDrone", "SFXWriting")


# ---------------------------------------------------------------------------
# Music
# ---------------------------------------------------------------------------

def read_score(path):
    """Parses assets/sounds/src/music_score.txt (format described there)."""
    score = {"chords": [], "melody": [], "bells": []}
    header = {}
    with open(path, encoding="ascii") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            key, _, value = line.partition(":")
            key = key.strip()
            value = value.strip()
            if key in ("tempo_eighth_seconds", "bars", "eighths_per_bar"):
                header[key] = float(value)
            elif key == "chord":
                name, bass, pad, arp = [p.strip() for p in value.split(";")]
                score["chords"].append({
                    "name": name,
                    "bass": freq_of(bass),
                    "pad": [freq_of(p) for p in pad.split()],
                    "arp": [freq_of(p) for p in arp.split()],
                })
            elif key == "melody":
                bar_str, notes = value.split(None, 1)
                score["melody"].append((int(bar_str), notes))
            elif key == "bell":
                bar_str, eighth_str, note = value.split()
                score["bells"].append((int(bar_str), int(eighth_str), note))
            else:
                raise ValueError("unknown score line: " + raw)
    score.update(header)
    return score


def melody_events(score):
    """Turns 'A4:3 D5:2 r:1 | ...' per starting bar into (eighth, length, freq)."""
    per_bar = int(score["eighths_per_bar"])
    events = []
    for start_bar, text in score["melody"]:
        pos = (start_bar - 1) * per_bar
        for bar_text in text.split("|"):
            bar_start = pos
            for token in bar_text.split():
                name, length = token.split(":")
                length = int(length)
                if name != "r":
                    events.append((pos, length, freq_of(name)))
                pos += length
            if pos - bar_start != per_bar:
                raise ValueError("bar starting at eighth %d has %d eighths" % (bar_start, pos - bar_start))
    return events


# The accompanying harp: indices into a chord's arpeggio notes, one per eighth,
# over the two bars a chord lasts.  'None' is a rest.
ARP_FULL = [0, 1, 2, 3, 2, 1, 0, 1, 2, 4, 3, 1]
ARP_LIGHT = [0, None, 2, None, 1, None, 0, None, 3, None, 2, None]
ARP_CLOSING = [0, None, None, 2, None, None, 1, None, None, None, None, None]


def build_music():
    rng = np.random.default_rng(1852)
    score = read_score(SCORE_PATH)
    eighth = score["tempo_eighth_seconds"]
    per_bar = int(score["eighths_per_bar"])
    bars = int(score["bars"])
    total_eighths = bars * per_bar
    frames = int(round(total_eighths * eighth * SR))
    chord_eighths = total_eighths // len(score["chords"])

    def at(e):
        return int(round(e * eighth * SR))

    # Loudness over the piece, per chord slot: the intro is quiet, the middle
    # phrase the fullest, the last chord fades into the return of the first.
    slot_dyn = [0.70, 0.72, 0.76, 0.80, 0.82, 0.84, 0.86, 0.86,
                0.92, 0.96, 1.00, 0.94, 0.86, 0.82, 0.76, 0.70]

    pads = LoopBuffer(frames)
    bass = LoopBuffer(frames)
    harp = LoopBuffer(frames)
    lead = LoopBuffer(frames)
    bells = LoopBuffer(frames)

    for i, chord in enumerate(score["chords"]):
        start = i * chord_eighths
        hold = chord_eighths * eighth
        dyn = slot_dyn[i % len(slot_dyn)]
        for f in chord["pad"]:
            pads.add(at(start) - int(0.9 * SR), pad_tone(f, hold + 0.9, rng, level=dyn))
        bass.add(at(start), bass_tone(chord["bass"], hold, level=dyn))
        if i < 4:
            pattern = ARP_FULL
        elif i == len(score["chords"]) - 1:
            pattern = ARP_CLOSING
        else:
            pattern = ARP_LIGHT if i % 4 != 3 else ARP_FULL
        for k, idx in enumerate(pattern):
            if idx is None:
                continue
            accent = 1.0 if k % 3 == 0 else 0.72
            level = dyn * accent * rng.uniform(0.85, 1.0)
            jitter = int(rng.normal(0, 0.006) * SR)
            pan = 0.35 + 0.3 * (idx / 4.0)
            harp.add(at(start + k) + jitter,
                     pluck_tone(chord["arp"][idx], level, pan, rng))

    events = melody_events(score)
    for pos, length, f in events:
        slot = min(pos // chord_eighths, len(slot_dyn) - 1)
        accent = 1.0 if pos % 3 == 0 else 0.85
        level = slot_dyn[slot] * accent * rng.uniform(0.92, 1.0)
        hold = length * eighth - 0.06
        lead.add(at(pos), flute_tone(f, hold, level, 0.56, rng))
        # In the middle section a soft bell doubles the long notes an octave up.
        if 16 * per_bar <= pos < 24 * per_bar and length >= 2:
            bells.add(at(pos), bell_tone(2 * f, 0.22 * level, 0.3, rng, length=4.0))

    for bar, e, name in score["bells"]:
        bells.add(at((bar - 1) * per_bar + e), bell_tone(freq_of(name), 0.8, 0.25, rng))

    def rms(x):
        return np.sqrt(np.mean(x ** 2)) + 1e-12

    # Balance by measured level rather than by guesswork in each instrument.
    ref = rms(pads.data)
    mix = pads.data / ref * 1.0
    mix += bass.data / rms(bass.data) * 0.55
    mix += harp.data / rms(harp.data) * 0.55
    mix += lead.data / rms(lead.data) * 0.80
    mix += bells.data / rms(bells.data) * 0.14

    wet_ir = make_ir(3.6, 3.2, 1.3, rng, predelay=0.03)
    mix = reverb(mix, wet_ir, 0.55, circular=True)

    mix += sea_swell(frames, rng) * 0.5
    mix = normalise(mix, -6.0)
    # The file may start a moment before the first downbeat.
    cuts = quiet_points(mix, np.arange(frames - int(0.3 * SR), frames), 64)
    return mix, cuts


def sea_swell(frames, rng):
    """Slow swell and wash of the sea, periodic over the loop: a low rumble
    whose level rises and falls with the waves, and a hiss of foam on the
    crests.  The two channels are out of step so the waves roll across."""
    t = np.arange(frames) / SR
    period = frames / SR
    out = np.zeros((2, frames))
    rumble = coloured_noise(frames, rng, 50, 600, slope=-4.0, channels=2)
    foam = coloured_noise(frames, rng, 900, 7000, slope=-3.0, channels=2)
    for ch, shift in ((0, 0.0), (1, 1.3)):
        wave_sum = np.zeros(frames)
        for k, amp in ((9, 1.0), (13, 0.6), (7, 0.5), (17, 0.3)):
            # k whole waves per loop: the swell itself is seamless.
            wave_sum += amp * np.cos(2 * np.pi * k * (t - shift) / period + k * 0.7)
        env = (wave_sum - wave_sum.min()) / (wave_sum.max() - wave_sum.min())
        out[ch] += rumble[ch] * (0.3 + 0.7 * env ** 1.4)
        out[ch] += foam[ch] * 0.35 * env ** 3
    return out / np.sqrt(np.mean(out ** 2))


# ---------------------------------------------------------------------------
# Laudanum drone
# ---------------------------------------------------------------------------

def build_drone():
    rng = np.random.default_rng(1821)
    seconds = 24.0
    frames = int(seconds * SR)
    t = np.arange(frames) / SR

    def snap(f):
        # A whole number of cycles per loop keeps the oscillator seamless.
        return round(f * seconds) / seconds

    def lfo(cycles, phase=0.0):
        return np.sin(2 * np.pi * cycles * t / seconds + phase)

    out = np.zeros((2, frames))
    # Low D with its fifth: each channel has its own pair of slightly detuned
    # voices, so the tone beats slowly and differently left and right.
    voices = (("D2", 1.0, 12), ("A2", 0.45, 9), ("D3", 0.3, 7))
    for name, amp, harmonics in voices:
        base = freq_of(name)
        for ch, detunes in ((0, (-0.125, 0.0833)), (1, (-0.0833, 0.1667))):
            for d in detunes:
                f = snap(base + d)
                for h in range(1, harmonics + 1):
                    # The upper harmonics open and close like a slow breath.
                    bright = 0.55 + 0.45 * lfo(2 + (h % 3), h + ch)
                    a = amp * bright * np.exp(-(h - 1) / 3.0) / h ** 0.6
                    fh = snap(f * h)
                    wobble = 0.8 * lfo(1, h * 0.9)  # gentle phase drift
                    out[ch] += a * np.sin(2 * np.pi * fh * t + wobble + rng.uniform(0, 6.28))
    sub = np.sin(2 * np.pi * snap(freq_of("D1")) * t) * (0.7 + 0.3 * lfo(3))
    out += 0.5 * sub
    # Far-off glassy shimmer, fading in and out against each other.
    for name, cycles, pan in (("A4", 2, 0.2), ("E5", 3, 0.8), ("F5", 5, 0.5)):
        f = snap(freq_of(name))
        env = (0.5 + 0.5 * lfo(cycles, pan * 4)) ** 2
        tone = np.sin(2 * np.pi * f * t) * env * (1 + 0.3 * lfo(48, 1.0))
        out += to_stereo(tone * 0.05, pan)
    breath = coloured_noise(frames, rng, 120, 900, slope=-3.0, channels=2)
    out += breath * 0.05 * (0.6 + 0.4 * lfo(4))
    out = out / np.sqrt(np.mean(out ** 2))
    out = reverb(out, make_ir(5.0, 5.0, 2.0, rng, predelay=0.05), 0.7, circular=True)
    # The drone breathes twice per loop, ebbing where the file ends so the
    # encoder's small error at the cut is smaller still.
    out *= 0.45 + 0.55 * (0.5 - 0.5 * np.cos(2 * np.pi * 2 * t / seconds)) ** 0.8
    out = normalise(out, -7.0)
    near_start = np.concatenate([np.arange(frames - int(0.3 * SR), frames), np.arange(int(0.3 * SR))])
    # Which cut codes best is hard to predict, and the drone encodes quickly: try many.
    return out, quiet_points(out, near_start, 64, count=16)


# ---------------------------------------------------------------------------
# Pen on paper
# ---------------------------------------------------------------------------

def build_writing():
    """A quill scratching out a line of handwriting: strokes of grainy paper
    noise with short lifts between letters and one longer lift mid-loop."""
    rng = np.random.default_rng(1866)
    seconds = 1.6
    frames = int(round(seconds * SR))

    env = np.zeros(frames)
    tone = np.zeros(frames)  # 0 = slow, dark stroke; 1 = quick, bright one
    pos = 0.0
    while pos < seconds - 0.05:
        if rng.random() < 0.18:
            length = rng.uniform(0.012, 0.025)  # a dot or a tick
        else:
            length = rng.uniform(0.06, 0.22)
        n = int(length * SR)
        stroke = np.ones(n)
        a = int(0.006 * SR)
        r = int(0.012 * SR)
        stroke[:a] *= raised_cosine(a)
        stroke[-r:] *= raised_cosine(r)[::-1]
        shape = np.linspace(0, 1, n)
        # Up- and down-strokes of the letters: the nib presses and scratches
        # harder on each downstroke, a few times per stroke.
        letters = np.abs(np.sin(np.pi * rng.uniform(7, 13) * shape * length + rng.uniform(0, np.pi)))
        stroke *= rng.uniform(0.6, 1.0) * (0.35 + 0.65 * letters ** 0.8)
        idx = (int(pos * SR) + np.arange(n)) % frames
        env[idx] += stroke
        tone[idx] = np.maximum(tone[idx], rng.uniform(0.3, 1.0) * letters)
        gap = rng.uniform(0.02, 0.09)
        if 0.75 < pos < 0.95:
            gap += 0.15  # the pen lifts between words
        pos += length + gap

    # Friction of the nib catching on the paper's fibres: fast irregular grain.
    grains = np.zeros(frames)
    count = int(seconds * 420)
    grains[rng.integers(0, frames, count)] = rng.uniform(0.3, 1.0, count)
    kernel = np.exp(-np.arange(int(0.002 * SR)) / (0.0005 * SR))
    grain = np.fft.irfft(np.fft.rfft(grains) * np.fft.rfft(kernel, n=frames), n=frames)
    grain = 0.35 + grain / grain.max()

    dark = coloured_noise(frames, rng, 1200, 5000, slope=-2.0, channels=2)
    bright = coloured_noise(frames, rng, 3000, 11000, slope=-1.0, channels=2)
    mono_mix = 0.7  # the pen is in one place; keep the channels close
    dark = mono_mix * dark[0] + (1 - mono_mix) * dark
    bright = mono_mix * bright[0] + (1 - mono_mix) * bright
    sig = (dark * (1 - 0.6 * tone) + bright * (0.4 + 0.6 * tone)) * env * grain
    # A faint papery body under the scratch.
    body = coloured_noise(frames, rng, 300, 1200, slope=-3.0)
    sig += 0.12 * body * env
    sig = normalise(fft_filter(sig, 250, None, circular=True), -3.5)
    # Start and end inside a pen lift.
    return sig, quiet_points(sig, np.arange(frames), int(0.01 * SR), count=1)


# ---------------------------------------------------------------------------
# One-shot effects
# ---------------------------------------------------------------------------

def build_punch():
    rng = np.random.default_rng(1805)
    n = int(0.5 * SR)
    t = np.arange(n) / SR
    f = 52 + 120 * np.exp(-t / 0.035)
    body = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.11)
    knock = fft_filter(rng.standard_normal(n), 180, 1600, circular=False) * np.exp(-t / 0.018)
    knock /= np.max(np.abs(knock))
    slap = fft_filter(rng.standard_normal(n), 2000, 9000, circular=False) * np.exp(-t / 0.004)
    slap /= np.max(np.abs(slap))
    sig = 1.0 * body + 0.55 * knock + 0.25 * slap
    sig = np.tanh(1.8 * sig) / np.tanh(1.8)
    st = to_stereo(fade_edges(sig, 0.0005, 0.15), 0.5)
    st = reverb(st, make_ir(0.35, 0.3, 0.15, rng, predelay=0.008), 0.12, circular=False)
    st = trim_tail(st, -60, 0.02)
    return normalise(fade_edges(st, 0.0005, 0.05), -3.0)


def build_lose_heart():
    """Three falling notes and a long last one that sags in pitch."""
    rng = np.random.default_rng(1847)
    notes = (("E5", 0.00, 0.16), ("C5", 0.17, 0.16), ("A4", 0.34, 0.16), ("F4", 0.51, 0.62))
    total = int(1.6 * SR)
    out = np.zeros(total)
    for i, (name, start, hold) in enumerate(notes):
        last = i == len(notes) - 1
        n = int((hold + 0.25) * SR)
        t = np.arange(n) / SR
        f0 = freq_of(name)
        if last:
            sag = 2 ** (-0.7 / 12 * np.clip((t - 0.15) / 0.5, 0, 1) ** 1.5)
            vib = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.1) / 0.3, 0, 1)
            f = f0 * sag * vib
        else:
            f = np.full(n, f0)
        ph = 2 * np.pi * np.cumsum(f) / SR
        # A hollow, reedy voice: mostly odd harmonics.
        sig = np.sin(ph) + 0.35 * np.sin(3 * ph) + 0.15 * np.sin(5 * ph) + 0.08 * np.sin(2 * ph)
        env = np.ones(n)
        a = int(0.012 * SR)
        env[:a] = raised_cosine(a)
        r0 = int(hold * SR)
        env[r0:] *= raised_cosine(n - r0)[::-1]
        if last:
            env *= np.exp(-t / 0.9)
        else:
            env *= np.exp(-t / 0.35)
        s0 = int(start * SR)
        out[s0:s0 + n] += sig * env * (0.8 if not last else 1.0)
    st = to_stereo(out, 0.5)
    st = reverb(st, make_ir(1.2, 1.0, 0.5, rng), 0.25, circular=False)
    st = st[:, :int(1.3 * SR)]  # the reverb's last whisper is not worth the frames
    return normalise(fade_edges(st, 0.001, 0.25), -3.0)


def build_drink():
    """Glug, glug, glug: a gulp of liquid with bubbles rising through it."""
    rng = np.random.default_rng(1829)
    total = int(1.4 * SR)
    out = np.zeros((2, total))
    starts = [0.03, 0.33, 0.61, 0.91]
    for k, s in enumerate(starts):
        s += rng.uniform(-0.015, 0.015)
        n = int(0.25 * SR)
        t = np.arange(n) / SR
        f0 = rng.uniform(170, 230) * (1 + 0.05 * k)
        # The main bubble: its pitch rises as it shrinks towards the surface.
        f = f0 * (1 + 2.2 * (1 - np.exp(-t / 0.06)))
        bubble = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.045)
        bubble *= np.clip(t / 0.004, 0, 1)
        gulp = fft_filter(rng.standard_normal(n), 90, 500, circular=False)
        gulp = gulp / np.max(np.abs(gulp)) * np.exp(-t / 0.03) * np.clip(t / 0.006, 0, 1)
        sig = fade_edges(0.9 * bubble + 0.45 * gulp, 0, 0.05)
        for _ in range(3):
            d = rng.uniform(0.02, 0.12)
            bf0 = rng.uniform(600, 1300)
            m = int(0.06 * SR)
            tt = np.arange(m) / SR
            bf = bf0 * (1 + 1.2 * tt / 0.06)
            small = fade_edges(np.sin(2 * np.pi * np.cumsum(bf) / SR) * np.exp(-tt / 0.012)
                               * np.clip(tt / 0.002, 0, 1), 0, 0.02)
            i0 = int(d * SR)
            sig[i0:i0 + m] += 0.25 * small[:len(sig[i0:i0 + m])]
        i0 = int(s * SR)
        seg = out[:, i0:i0 + n]
        seg += to_stereo(sig[:seg.shape[1]], 0.5 + rng.uniform(-0.08, 0.08))
    slosh = fft_filter(rng.standard_normal((2, total)), 300, 2500, circular=False)
    slosh = fade_edges(slosh, 0.02, 0.05)
    tt = np.arange(total) / SR
    out += 0.03 * slosh * np.clip(tt / 0.05, 0, 1) * np.clip((1.15 - tt) / 0.2, 0, 1)
    out = reverb(out, make_ir(0.4, 0.35, 0.2, rng, predelay=0.005), 0.15, circular=False)
    out = trim_tail(out, -60, 0.03)
    return normalise(fade_edges(out, 0.001, 0.05), -3.0)


def build_laudanum():
    """A woozy, shimmering chord that sags and swims as the draught takes hold,
    with glassy sparkles drifting from side to side."""
    rng = np.random.default_rng(1804)
    seconds = 1.5
    n = int(seconds * SR)
    t = np.arange(n) / SR
    out = np.zeros((2, n))
    sag = 2 ** (-1.2 / 12 * np.clip(t / seconds, 0, 1) ** 1.3)
    for name, pan in (("D5", 0.3), ("F5", 0.7), ("A5", 0.45), ("C6", 0.6), ("D4", 0.5)):
        f0 = freq_of(name)
        vib_rate = rng.uniform(3.0, 5.0)
        vib = 1 + 0.012 * np.sin(2 * np.pi * vib_rate * t + rng.uniform(0, 6.28)) * np.clip(t / 0.6, 0, 1)
        ph = 2 * np.pi * np.cumsum(f0 * sag * vib) / SR
        tone = np.sin(ph) + 0.2 * np.sin(2 * ph) + 0.05 * np.sin(3 * ph)
        out += to_stereo(tone * (0.6 if name == "D4" else 0.35), pan)
    env = np.clip(t / 0.25, 0, 1) ** 2 * np.clip((seconds - t) / 0.7, 0, 1)
    out *= env
    for _ in range(28):
        s = rng.uniform(0.05, seconds - 0.35)
        m = int(0.25 * SR)
        tt = np.arange(m) / SR
        f = rng.uniform(2200, 6500)
        sp = fade_edges(np.sin(2 * np.pi * f * tt) * np.exp(-tt / 0.05), 0.003, 0.08)
        # Sparkles wander across the stereo field as the head swims.
        pan = 0.5 + 0.45 * np.sin(2 * np.pi * 0.9 * s)
        i0 = int(s * SR)
        out[:, i0:i0 + m] += to_stereo(sp * rng.uniform(0.05, 0.12), pan)[:, :out.shape[1] - i0]
    wobble = 0.5 + 0.5 * np.sin(2 * np.pi * 1.1 * t)
    out[0] *= 0.75 + 0.25 * wobble
    out[1] *= 0.75 + 0.25 * (1 - wobble)
    out = reverb(out, make_ir(1.6, 1.6, 0.8, rng, predelay=0.02), 0.45, circular=False)
    out = out[:, :n]  # keep well inside the in-memory limit; the fade-out ends it
    return normalise(fade_edges(out, 0.002, 0.25), -3.0)


# ---------------------------------------------------------------------------
# Encoding and measuring
# ---------------------------------------------------------------------------

def write_wav(path, stereo, rng):
    """16-bit stereo WAV with triangular dither."""
    dither = (rng.random(stereo.shape) - rng.random(stereo.shape)) / 32768.0
    pcm = np.clip(np.round((stereo + dither) * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.T.copy().tobytes())


def encode(name, stereo, quality):
    os.makedirs(OUT_DIR, exist_ok=True)
    out_path = os.path.join(OUT_DIR, name + ".ogg")
    rng = np.random.default_rng(7)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, stereo, rng)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "18520",
                        "-t", name, "-a", "Saltmarrow", "-o", out_path, wav], check=True)
    return out_path


def seam_kink(x):
    """Largest change of slope across the seam of a decoded loop, over both
    channels (a jump shows here as well)."""
    joined = np.concatenate([x[:, -2:], x[:, :2]], axis=1)
    return np.abs(np.diff(joined, n=2, axis=1)).max()


def encode_loop(name, stereo, cuts, quality):
    """Encodes the loop cut at each candidate frame in turn and keeps the one
    whose decoded seam is smoothest."""
    best = None
    for cut in cuts:
        path = encode(name, np.roll(stereo, -cut, axis=1), quality)
        kink = seam_kink(decode(path))
        if best is None or kink < best[0]:
            best = (kink, cut)
    if best[1] != cuts[-1]:
        encode(name, np.roll(stereo, -best[1], axis=1), quality)
    return best


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "2", "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").reshape(-1, 2).T.astype(float)


def measure(name):
    path = os.path.join(OUT_DIR, name + ".ogg")
    x = decode(path)
    frames = x.shape[1]
    peak = np.max(np.abs(x))
    rms = np.sqrt(np.mean(x ** 2))
    line = "%-14s %9d frames %7.3f s %8.1f KiB  peak %6.2f dBFS  rms %6.2f dBFS  %s" % (
        name, frames, frames / SR, os.path.getsize(path) / 1024.0,
        20 * np.log10(peak), 20 * np.log10(rms),
        "memory" if frames < MEMORY_LIMIT_FRAMES else "streamed")
    if name in LOOPED:
        # Compare the step across the seam with the steps inside the file.
        # Join the end to the start and compare the step across the seam
        # with the steps just around it (50 ms either side), and the kink
        # (second difference) likewise, since a click shows in both.
        k = int(0.05 * SR)
        around = np.concatenate([x[:, -k:], x[:, :k]], axis=1)
        steps = np.abs(np.diff(around, axis=1))
        kinks = np.abs(np.diff(around, n=2, axis=1))
        seam_step = steps[:, k - 1].max()
        seam_kink = max(kinks[:, k - 2].max(), kinks[:, k - 1].max())
        local_steps = np.delete(steps, k - 1, axis=1)
        local_kinks = np.delete(kinks, [k - 2, k - 1], axis=1)
        line += "\n%14s seam: step %.5f (nearby median %.5f, max %.5f); kink %.5f (nearby median %.5f, max %.5f); end level %.1f dBFS" % (
            "", seam_step, np.median(local_steps), local_steps.max(),
            seam_kink, np.median(local_kinks), local_kinks.max(),
            20 * np.log10(max(np.abs(x[:, -1]).max(), np.abs(x[:, 0]).max()) + 1e-9))
    return line, frames


def main():
    check_only = "--check" in sys.argv[1:]
    if not check_only:
        builders = (
            ("Music", build_music, 5),
            ("LaudanumDrone", build_drone, 5),
            ("SFXWriting", build_writing, 7),
            ("SFXPunch", build_punch, 7),
            ("SFXLoseHeart", build_lose_heart, 7),
            ("SFXDrink", build_drink, 7),
            ("SFXLaudanum", build_laudanum, 7),
        )
        only = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--only=")]
        for name, build, quality in builders:
            if only and name not in only:
                continue
            print("building", name, flush=True)
            if name in LOOPED:
                stereo, cuts = build()
                encode_loop(name, stereo, cuts, quality)
            else:
                encode(name, build(), quality)
    failures = []
    for name in ("Music", "LaudanumDrone", "SFXWriting", "SFXPunch",
                 "SFXLoseHeart", "SFXDrink", "SFXLaudanum"):
        line, frames = measure(name)
        print(line)
        if name.startswith("SFX") and name != "SFXWriting" and frames >= MEMORY_LIMIT_FRAMES * 0.9:
            failures.append(name + " is too long to be kept in memory comfortably")
    for f in failures:
        print("problem:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
