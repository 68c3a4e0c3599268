#!/usr/bin/env python3
"""Runs the built Morvane.vst3 in Ardour 7 without a display.

  ardour_vst3_test.py scan    BUNDLE WORKDIR   the VST3 scanner accepts the bundle
  ardour_vst3_test.py process BUNDLE WORKDIR   a session compresses audio through it
  ardour_vst3_test.py restore BUNDLE WORKDIR   a saved session renders with its settings

Every run uses a private HOME/XDG tree and a back-dated private copy of the
bundle (Ardour trusts its scan cache only when the module is older than the
cache). Exit 0 = passed, 1 = failed, 77 = Ardour is not installed (skip).
"""

import math
import os
import shutil
import struct
import subprocess
import sys

SCANNER = "/usr/lib/ardour7/ardour-vst3-scanner"
ARDOUR_LIB = "/usr/lib/ardour7"
LUA = shutil.which("ardour7-lua")
EXPORT = shutil.which("ardour7-export")
RATE = 48000
SECONDS = 2.0
SUPERCLOCK_PER_SAMPLE = 282240000 // RATE  # Ardour 7 session time unit


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def run(cmd, env, timeout=120):
    try:
        p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=timeout, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        fail("timed out: " + " ".join(cmd))
    return p.returncode, p.stdout.decode("utf-8", "replace")


# ----------------------------------------------------------------- WAV files

def write_float_wav(path, samples):
    data = struct.pack("<%df" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 3, 1, RATE, RATE * 4, 4, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_float_wav(path):
    """All channels of a 32-bit float WAV, interleaved, and the channel count."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] != b"RIFF" or blob[8:12] != b"WAVE":
        fail(path + " is not a WAV file")
    pos, channels, fmt_tag, bits, data = 12, 0, 0, 0, None
    while pos + 8 <= len(blob):
        cid, size = blob[pos:pos + 4], struct.unpack("<I", blob[pos + 4:pos + 8])[0]
        body = blob[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt_tag, channels = struct.unpack("<HH", body[:4])
            bits = struct.unpack("<H", body[14:16])[0]
            if fmt_tag == 0xFFFE and len(body) >= 26:
                fmt_tag = struct.unpack("<H", body[24:26])[0]
        elif cid == b"data":
            data = body
        pos += 8 + size + (size & 1)
    if data is None or fmt_tag != 3 or bits != 32 or channels < 1:
        fail(path + " is not a 32-bit float WAV")
    n = len(data) // 4
    return list(struct.unpack("<%df" % n, data[:n * 4])), channels


def levels(samples):
    peak = max((abs(s) for s in samples), default=0.0)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0
    db = lambda a: 20.0 * math.log10(a) if a > 0 else -math.inf
    return db(peak), db(rms)


def program_material():
    """A 220 Hz tone whose level swings once a second between -23 and -3 dBFS,
    starting at the quiet end so that the detector has settled before the
    first peak: compression narrows the swing and lowers the crest factor."""
    left, right = [], []
    for i in range(int(SECONDS * RATE)):
        t = i / RATE
        level = 10 ** ((-13.0 - 10.0 * math.cos(2 * math.pi * t)) / 20.0)
        x = level * math.sin(2 * math.pi * 220.0 * t)
        left.append(x)
        right.append(0.9 * x)
    return left, right


# ----------------------------------------------------------------- environment

def private_env(work):
    env = dict(os.environ)
    for key, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache")):
        path = os.path.join(work, sub)
        os.makedirs(path, exist_ok=True)
        env[key] = path
    env["VST3_PATH"] = os.path.join(work, "vst3")
    env.pop("DISPLAY", None)
    return env


def private_bundle(bundle, work):
    folder = os.path.join(work, "vst3")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    copy = os.path.join(folder, "Morvane.vst3")
    shutil.copytree(bundle, copy)
    stamp = 1577836800  # 2020-01-01: strictly older than any scan cache written now
    for root, dirs, files in os.walk(copy):
        for name in dirs + files:
            os.utime(os.path.join(root, name), (stamp, stamp))
    os.utime(copy, (stamp, stamp))
    return copy


def scan(bundle_copy, env):
    scan_env = dict(env)
    scan_env["LD_LIBRARY_PATH"] = ARDOUR_LIB + (":" + env["LD_LIBRARY_PATH"] if env.get("LD_LIBRARY_PATH") else "")
    code, out = run([SCANNER, "-f", "-v", bundle_copy], scan_env, timeout=60)
    if code != 0:
        fail("scanner exit %d:\n%s" % (code, out))
    return out


# ----------------------------------------------------------------- checks

def check_scan(bundle, work):
    env = private_env(work)
    out = scan(private_bundle(bundle, work), env)
    if "Found Plugin: Morvane" not in out:
        fail("scanner did not report the plug-in:\n" + out)
    cache_dir = os.path.join(env["XDG_CACHE_HOME"], "ardour7", "vst")
    caches = [f for f in os.listdir(cache_dir) if f.endswith(".v3i")] if os.path.isdir(cache_dir) else []
    if len(caches) != 1:
        fail("expected one scan cache file, found %d" % len(caches))
    with open(os.path.join(cache_dir, caches[0]), encoding="utf-8", errors="replace") as f:
        cache = f.read()
    if cache.count("<VST3Info ") != 1:
        fail("expected exactly one class in the cache:\n" + cache)
    for needle in ('name="Morvane"', 'category="Fx|Dynamics"', 'vendor="VelmoreKraftlab"', 'version="1.0.0"'):
        if needle not in cache:
            fail("cache lacks %s:\n%s" % (needle, cache))
    print("scanner found one class Morvane, Fx|Dynamics")


LUA_CREATE = r"""
AudioEngine:set_backend("None (Dummy)", "", "")
local s = create_session("%(dir)s", "%(name)s", %(rate)d)
assert(s, "session not created")
local tl = Session:new_audio_track(2, 2, nil, 1, "Input", -1, ARDOUR.TrackMode.Normal, false, false)
local t = tl:front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, "Morvane", ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "plug-in not found")
assert(t:add_processor_by_index(proc, 0, nil, true) == 0, "plug-in not inserted")
local plug = proc:to_insert():plugin(0)
local wanted = { %(params)s }
for i = 0, plug:parameter_count() - 1 do
  local v = wanted[plug:parameter_label(i)]
  if v ~= nil then
    assert(ARDOUR.LuaAPI.set_processor_param(proc, i, v), "cannot set " .. plug:parameter_label(i))
    wanted[plug:parameter_label(i)] = nil
  end
end
for k, _ in pairs(wanted) do error("no parameter " .. k) end
-- The automatic track-to-master connection is not reliable: connect explicitly.
local out = t:output()
local master = Session:master_out():input()
out:disconnect_all(nil)
for i = 0, 1 do
  assert(out:audio(i):connect(master:audio(i):name()) == 0, "cannot connect output " .. i)
end
for i = 0, 1 do
  assert(out:audio(i):connected_to(master:audio(i):name()), "output " .. i .. " not connected")
end
Session:save_state("", false, false, false, false, false)
print("MORVANE-SESSION-SAVED")
close_session()
"""


def make_session(work, env, params):
    sess_dir = os.path.join(work, "session")
    shutil.rmtree(sess_dir, ignore_errors=True)
    script = os.path.join(work, "create.lua")
    lua_params = ", ".join('["%s"] = %r' % (k, float(v)) for k, v in params.items())
    with open(script, "w") as f:
        f.write(LUA_CREATE % {"dir": sess_dir, "name": "morvane", "rate": RATE, "params": lua_params})
    code, out = run([LUA, script], env)
    if "MORVANE-SESSION-SAVED" not in out:
        fail("session creation failed (exit %d):\n%s" % (code, out))
    return sess_dir


def add_audio(sess_dir, left, right):
    """Places the two channels as one stereo region at the start of the track's
    playlist (Ardour 7.3's Lua has no audio import)."""
    inter = os.path.join(sess_dir, "interchange")
    subs = [d for d in os.listdir(inter) if os.path.isdir(os.path.join(inter, d))]
    if len(subs) != 1:
        fail("expected one interchange folder, found %r" % subs)
    audio_dir = os.path.join(inter, subs[0], "audiofiles")
    os.makedirs(audio_dir, exist_ok=True)
    write_float_wav(os.path.join(audio_dir, "morvane-in-L.wav"), left)
    write_float_wav(os.path.join(audio_dir, "morvane-in-R.wav"), right)

    path = os.path.join(sess_dir, "morvane.ardour")
    with open(path, encoding="utf-8") as f:
        xml = f.read()
    length = "a%d" % (len(left) * SUPERCLOCK_PER_SAMPLE)
    ids = {"srcL": 990001, "srcR": 990002, "whole": 990003, "used": 990004, "loc": 990005}
    region_attrs = ('muted="0" opaque="1" locked="0" video-locked="0" automatic="0" whole-file="%s" import="0" '
                    'external="0" sync-marked="0" left-of-split="0" right-of-split="0" hidden="0" '
                    'position-locked="0" valid-transients="0" start="a0" length="%s@a0" sync-position="a0" '
                    'ancestral-start="a0" ancestral-length="a0@a0" stretch="1" shift="1" layering-index="0" '
                    'tags="" contents="0" envelope-active="0" default-fade-in="0" default-fade-out="0" '
                    'fade-in-active="0" fade-out-active="0" scale-amplitude="1" id="%d" type="audio" '
                    'first-edit="nothing" source-0="%d" source-1="%d" master-source-0="%d" master-source-1="%d" '
                    'channels="2"')
    sources = ('<Sources>\n'
               '    <Source name="morvane-in-L.wav" type="audio" flags="" id="%(srcL)d" natural-position="a0" '
               'captured-for="" channel="0" origin="" gain="1"/>\n'
               '    <Source name="morvane-in-R.wav" type="audio" flags="" id="%(srcR)d" natural-position="a0" '
               'captured-for="" channel="0" origin="" gain="1"/>\n'
               '  </Sources>') % ids
    whole = ('<Regions>\n    <Region name="morvane-in" %s/>\n  </Regions>'
             % (region_attrs % ("1", length, ids["whole"], ids["srcL"], ids["srcR"], ids["srcL"], ids["srcR"])))
    used = ('<Region name="morvane-in.1" %s>\n        <Envelope default="yes"/>\n      </Region>'
            % (region_attrs % ("0", length, ids["used"], ids["srcL"], ids["srcR"], ids["srcL"], ids["srcR"])))
    location = ('<Locations>\n    <Location id="%d" name="session" start="a0" end="%s" flags="IsSessionRange" '
                'locked="0" timestamp="0" cue="0"/>\n  </Locations>' % (ids["loc"], length))
    for old, new in (("<Sources/>", sources), ("<Regions/>", whole), ("<Locations/>", location)):
        if old not in xml:
            fail("session file lacks %s" % old)
        xml = xml.replace(old, new, 1)
    # The track's (only) playlist gets the region.
    start = xml.find("<Playlist ", xml.find("<Playlists>"))
    end = xml.find(">", start)
    if start < 0 or end < 0:
        fail("session file has no playlist")
    if xml[end - 1] == "/":
        xml = xml[:end - 1] + ">\n      " + used + "\n    </Playlist>" + xml[end + 1:]
    else:
        xml = xml[:end + 1] + "\n      " + used + xml[end + 1:]
    # Keep Ardour's id counter above the ids used here.
    xml = xml.replace('id-counter="', 'id-counter="99', 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(xml)


def export(work, env, sess_dir):
    out = os.path.join(work, "export.wav")
    if os.path.exists(out):
        os.remove(out)
    code, text = run([EXPORT, "-b", "float", "-o", out, sess_dir, "morvane"], env, timeout=180)
    # ardour7-export reports success even when nothing was written: check the file.
    if not os.path.exists(out) or os.path.getsize(out) < 1000:
        fail("export wrote no audio (exit %d):\n%s" % (code, text))
    samples, channels = read_float_wav(out)
    if channels != 2:
        fail("export has %d channels" % channels)
    return samples


def render_in_ardour(bundle, work, params):
    env = private_env(work)
    scan(private_bundle(bundle, work), env)
    left, right = program_material()
    sess_dir = make_session(work, env, params)
    add_audio(sess_dir, left, right)
    out = export(work, env, sess_dir)
    inter = [v for pair in zip(left, right) for v in pair]
    return inter, out


def check_process(bundle, work):
    # Plain values: Ratio step 3 is "4:1", Attack step 1 is "1ms".
    inp, out = render_in_ardour(bundle, work, {"Threshold": -40.0, "Ratio": 3.0, "Attack": 1.0})
    ip, ir = levels(inp)
    op, orms = levels(out)
    print("input  peak %.1f dBFS, RMS %.1f dBFS, crest %.1f dB" % (ip, ir, ip - ir))
    print("output peak %.1f dBFS, RMS %.1f dBFS, crest %.1f dB" % (op, orms, op - orms))
    if not (orms > -50.0):
        fail("output is silent")
    if not (op - orms < ip - ir - 1.0):
        fail("output is not compressed: crest factor %.1f dB vs input %.1f dB" % (op - orms, ip - ir))


def check_restore(bundle, work):
    # Make-up gain with the threshold at the top: the level rises by about the
    # gain only if the saved parameters were restored on export.
    inp, out = render_in_ardour(bundle, work, {"Gain": 12.0, "Threshold": 0.0})
    _, ir = levels(inp)
    _, orms = levels(out)
    print("input RMS %.1f dBFS, output RMS %.1f dBFS" % (ir, orms))
    if not (8.0 < orms - ir < 16.0):
        fail("saved Gain=12 dB not heard after restore: level change %.1f dB" % (orms - ir))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("scan", "process", "restore"):
        print(__doc__)
        return 2
    mode, bundle, work = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if not os.path.exists(SCANNER) or (mode != "scan" and (not LUA or not EXPORT)):
        print("SKIP: Ardour 7 is not installed")
        return 77
    if not os.path.isdir(bundle):
        fail("no bundle at " + bundle)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    {"scan": check_scan, "process": check_process, "restore": check_restore}[mode](bundle, work)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
