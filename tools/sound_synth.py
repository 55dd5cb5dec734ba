"""Building blocks for Saltmarrow's synthesised sounds: pitch helpers, filters,
noise, a loop-aware reverb, level helpers, and the instrument voices the music and
effects are played on.  Loop-aware pieces take `circular=True` so that a sound's end
flows into its start (see build_sounds.py).
"""

import numpy as np

SR = 44100

# ---------------------------------------------------------------------------
# Small helpers
# ---------------------------------------------------------------------------

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(name):
    """'D4', 'F#3', 'Bb2' -> MIDI number (A4 = 69)."""
    letter = name[0].upper()
    rest = name[1:]
    accidental = 0
    while rest and rest[0] in "#b":
        accidental += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_OFFSETS[letter] + accidental


def freq_of(name_or_midi):
    m = midi_of(name_or_midi) if isinstance(name_or_midi, str) else name_or_midi
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def pan_gains(pan):
    """Equal-power pan, 0 = left, 1 = right."""
    return np.cos(pan * np.pi / 2), np.sin(pan * np.pi / 2)


def to_stereo(mono, pan=0.5):
    gl, gr = pan_gains(pan)
    return np.vstack([mono * gl, mono * gr])


def raised_cosine(n):
    """0 -> 1 over n samples, smooth at both ends."""
    if n <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)


def band_mask(freqs, lo, hi, edge=0.25):
    """Smooth band-pass gain in the frequency domain; edges are a fraction of
    an octave wide so the filters do not ring."""
    mask = np.ones_like(freqs)
    with np.errstate(divide="ignore"):
        octs = np.log2(np.maximum(freqs, 1e-3))
    if lo is not None and lo > 0:
        x = np.clip((octs - np.log2(lo)) / edge + 0.5, 0, 1)
        mask *= 0.5 - 0.5 * np.cos(np.pi * x)
    if hi is not None:
        x = np.clip((np.log2(hi) - octs) / edge + 0.5, 0, 1)
        mask *= 0.5 - 0.5 * np.cos(np.pi * x)
    return mask


def fft_filter(x, lo=None, hi=None, circular=True, edge=0.25):
    """Band-limits x (1-D or channels x frames).  Circular filtering keeps a
    loop periodic; for one-shots the signal is padded so nothing wraps."""
    x = np.asarray(x, dtype=float)
    n = x.shape[-1]
    pad = 0 if circular else min(n, SR // 2)
    if pad:
        width = [(0, 0)] * (x.ndim - 1) + [(0, pad)]
        x = np.pad(x, width)
    m = x.shape[-1]
    spectrum = np.fft.rfft(x, axis=-1)
    spectrum *= band_mask(np.fft.rfftfreq(m, 1.0 / SR), lo, hi, edge)
    y = np.fft.irfft(spectrum, n=m, axis=-1)
    return y[..., :n]


def coloured_noise(n, rng, lo, hi, slope=0.0, channels=1):
    """Periodic noise over n frames with a band and a spectral slope in dB per
    octave (negative = darker).  Unit RMS per channel."""
    freqs = np.fft.rfftfreq(n, 1.0 / SR)
    mag = band_mask(freqs, lo, hi)
    with np.errstate(divide="ignore"):
        ref = max(lo or 100.0, 1.0)
        mag *= np.where(freqs > 0, (np.maximum(freqs, 1e-3) / ref) ** (slope / 6.02), 0.0)
    out = []
    for _ in range(channels):
        phase = rng.uniform(0, 2 * np.pi, len(freqs))
        amp = mag * rng.rayleigh(1.0, len(freqs))
        y = np.fft.irfft(amp * np.exp(1j * phase), n=n)
        out.append(y / (np.sqrt(np.mean(y * y)) + 1e-12))
    return np.array(out) if channels > 1 else out[0]


class LoopBuffer:
    """A stereo time line whose end joins its start."""

    def __init__(self, frames):
        self.frames = frames
        self.data = np.zeros((2, frames))

    def add(self, start_frame, stereo):
        pos = int(start_frame) % self.frames
        done = 0
        total = stereo.shape[1]
        while done < total:
            chunk = min(self.frames - pos, total - done)
            self.data[:, pos:pos + chunk] += stereo[:, done:done + chunk]
            done += chunk
            pos = 0


def make_ir(seconds, t60_low, t60_high, rng, predelay=0.02, split=1800.0):
    """Stereo room impulse response: decorrelated noise that dies away faster
    in the treble than in the bass, after a short pre-delay."""
    n = int(seconds * SR)
    t = np.arange(n) / SR
    noise = rng.standard_normal((2, n))
    low = fft_filter(noise, hi=split, circular=False)
    high = noise - low
    ir = low * 10 ** (-3 * t / t60_low) + 0.6 * high * 10 ** (-3 * t / t60_high)
    ir *= raised_cosine(int(0.004 * SR)).tolist() + [1.0] * (n - int(0.004 * SR))
    lead = np.zeros((2, int(predelay * SR)))
    ir = np.concatenate([lead, ir], axis=1)
    return ir / np.sqrt(np.sum(ir ** 2, axis=1, keepdims=True))


def reverb(x, ir, wet, circular):
    """Convolution reverb, mixed with the dry signal.  Circular for loops; for
    one-shots the result grows by the length of the impulse response."""
    n = x.shape[1]
    m = n if circular else n + ir.shape[1]
    xs = np.fft.rfft(x, n=m, axis=1)
    hs = np.fft.rfft(ir, n=m, axis=1)
    wet_sig = np.fft.irfft(xs * hs, n=m, axis=1)
    dry = x if circular else np.pad(x, ((0, 0), (0, m - n)))
    return dry + wet * wet_sig


def quiet_points(x, candidates, half_window, count=6, spacing=0.03):
    """The quietest places among the candidate frames of a loop, at least
    'spacing' seconds apart, quietest first.  A loop is seamless however it is
    rotated, but the Vorbis encoder sees the file's two ends as hard edges
    (it extrapolates past the end) and codes the last samples a little less
    exactly; the quieter the cut, the smaller that error."""
    n = x.shape[1]
    energy = np.sum(x ** 2, axis=0)
    padded = np.concatenate([energy[-half_window:], energy, energy[:half_window]])
    cum = np.concatenate([[0.0], np.cumsum(padded)])
    window = (cum[2 * half_window:2 * half_window + n] - cum[:n])[candidates]
    chosen = []
    for i in np.argsort(window, kind="stable"):
        c = int(candidates[i])
        if all(min(abs(c - o), n - abs(c - o)) >= spacing * SR for o in chosen):
            chosen.append(c)
            if len(chosen) == count:
                break
    return chosen


def fade_edges(x, fade_in=0.002, fade_out=0.02):
    x = x.copy()
    a = int(fade_in * SR)
    b = int(fade_out * SR)
    if a:
        x[..., :a] *= raised_cosine(a)
    if b:
        x[..., -b:] *= raised_cosine(b)[::-1]
    return x


def normalise(x, peak_db):
    x = x - np.mean(x, axis=-1, keepdims=True)
    return x * (10 ** (peak_db / 20.0) / np.max(np.abs(x)))


def trim_tail(x, threshold_db=-70.0, keep=0.05):
    """Cuts a one-shot after it has died away."""
    level = np.max(np.abs(x), axis=0)
    limit = np.max(level) * 10 ** (threshold_db / 20.0)
    last = np.nonzero(level > limit)[0][-1]
    return x[:, :min(x.shape[1], last + int(keep * SR))]


# ---------------------------------------------------------------------------
# Instruments
# ---------------------------------------------------------------------------

def pad_tone(freq, hold, rng, attack=1.8, release=3.0, level=1.0):
    """Warm string-synth pad: three slightly detuned, gently filtered
    sawtooth-like voices spread across the stereo field."""
    n = int((hold + release) * SR)
    t = np.arange(n) / SR
    out = np.zeros((2, n))
    for cents, pan in ((-7.0, 0.2), (0.0, 0.5), (6.0, 0.8)):
        f = freq * 2 ** (cents / 1200.0)
        voice = np.zeros(n)
        for h in range(1, 9):
            if f * h > 4500:
                break
            amp = (1.0 / h) * np.exp(-(h - 1) / 2.2)
            voice += amp * np.sin(2 * np.pi * f * h * t + rng.uniform(0, 2 * np.pi))
        out += to_stereo(voice, pan)
    env = np.ones(n)
    a = int(attack * SR)
    env[:a] = raised_cosine(a)
    r0 = int(hold * SR)
    env[r0:] *= raised_cosine(n - r0)[::-1]
    return out * env * level / 3.0


def bass_tone(freq, hold, level=1.0, release=2.5):
    n = int((hold + release) * SR)
    t = np.arange(n) / SR
    sig = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t) \
        + 0.08 * np.sin(6 * np.pi * freq * t)
    env = np.ones(n)
    a = int(0.5 * SR)
    env[:a] = raised_cosine(a)
    r0 = int(hold * SR)
    env[r0:] *= raised_cosine(n - r0)[::-1]
    return to_stereo(sig * env * level, 0.5)


def pluck_tone(freq, level, pan, rng, length=4.0):
    """Harp-like pluck: slightly stretched partials, the upper ones dying
    first, plucked a little off-centre so the timbre is soft."""
    n = int(length * SR)
    t = np.arange(n) / SR
    sig = np.zeros(n)
    register = (220.0 / freq) ** 0.35
    for h in range(1, 13):
        fh = freq * h * np.sqrt(1 + 0.00012 * h * h)
        if fh > 9000:
            break
        amp = abs(np.sin(np.pi * h * 0.17)) / h ** 1.3
        tau = 2.4 * register / (1 + 0.55 * (h - 1))
        sig += amp * np.exp(-t / tau) * np.sin(2 * np.pi * fh * t + rng.uniform(0, 2 * np.pi))
    a = int(0.004 * SR)
    sig[:a] *= raised_cosine(a)
    thumb = fft_filter(rng.standard_normal(int(0.02 * SR)), 800, 4000, circular=False)
    thumb *= np.exp(-np.arange(len(thumb)) / (0.004 * SR)) * 0.04
    sig[:len(thumb)] += thumb
    sig = fade_edges(sig, 0, 0.3)
    return to_stereo(sig * level, pan)


def flute_tone(freq, hold, level, pan, rng):
    """Soft wooden flute: nearly sinusoidal with a few harmonics, a breathy
    onset, and vibrato that blooms only on held notes."""
    release = 0.45
    n = int((hold + release) * SR)
    t = np.arange(n) / SR
    depth = 0.0045 * np.clip((t - 0.35) / 0.6, 0, 1)
    rate = 4.6 + rng.uniform(-0.3, 0.3)
    inst = freq * (1 + depth * np.sin(2 * np.pi * rate * t))
    phase = 2 * np.pi * np.cumsum(inst) / SR
    tone = np.sin(phase) + 0.18 * np.sin(2 * phase + 0.3) + 0.06 * np.sin(3 * phase + 1.1) \
        + 0.015 * np.sin(4 * phase)
    env = np.ones(n)
    a = int(0.14 * SR)
    env[:a] = raised_cosine(a)
    r0 = int(hold * SR)
    env[r0:] *= raised_cosine(n - r0)[::-1]
    # A faint swell through the note keeps long notes alive.
    env *= 1 + 0.08 * np.sin(np.pi * np.clip(t / max(hold, 0.1), 0, 1))
    breath = fft_filter(rng.standard_normal(n), freq * 1.5, 7000, circular=False)
    breath /= np.sqrt(np.mean(breath ** 2)) + 1e-12
    chiff = np.exp(-t / 0.05)
    sig = tone * env + breath * (0.018 * env + 0.05 * chiff * np.clip(t / 0.01, 0, 1))
    return to_stereo(sig * level, pan)


BELL_PARTIALS = (  # ratio, amplitude, decay seconds: a small church-bell spectrum
    (0.5, 0.55, 6.0), (1.0, 1.0, 4.5), (1.19, 0.45, 3.0), (1.5, 0.3, 2.4),
    (2.0, 0.45, 1.8), (2.52, 0.2, 1.2), (2.66, 0.16, 1.0), (3.01, 0.12, 0.8),
    (4.07, 0.06, 0.5),
)


def bell_tone(freq, level, pan, rng, length=6.0):
    n = int(length * SR)
    t = np.arange(n) / SR
    sig = np.zeros(n)
    for ratio, amp, tau in BELL_PARTIALS:
        f = freq * ratio
        if f > 12000:
            continue
        beat = 1 + 0.15 * np.sin(2 * np.pi * rng.uniform(0.3, 1.2) * t)
        sig += amp * beat * np.exp(-t / tau) * np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi))
    sig[:int(0.003 * SR)] *= raised_cosine(int(0.003 * SR))
    sig = fade_edges(sig, 0, 0.5)
    return to_stereo(sig * level, pan)
