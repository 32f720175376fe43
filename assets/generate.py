#!/usr/bin/env python3
"""Writes the placeholder asset pack: every file the game names (qvpack/manifest.py), generated into one
directory that replaces the previous pack whole.

Pack contents:
  manifest.json          {"images": {name: [w, h]}, "sounds": {name: seconds}, "soundFiles": {name: file},
                          "particles": {name: {...}}, "skeletons": {json: {...}}, "fonts": {...},
                          "strings": {plist: {...}}, "written": [names the game writes]}
  *.png                  labelled shapes of the listed sizes; particle textures; the skeleton's atlas page
  <stem>.wav             each sound the game names "<stem>.mp3" (the engine resolves sounds by stem)
  *.plist                particle definitions and "MultiLanguage.plist" (XML property lists)
  Police_Girl.json/.atlas  the skeleton and its text atlas
  DejaVuSans.ttf         the bundled fallback font
  BD Cartoon Shout.ttf, Noto*-Bold.*  the fonts labels draw with, subset to the game's characters
                         (qvpack/fonts.py), with their licences (*.copyright)

Particle definitions are XML property-list dictionaries with these keys (numbers are <real> unless noted):
  configName (string), textureFileName (string, an image of the pack), emitterType (integer, always 0:
  gravity), duration (seconds of emission, -1 = forever), maxParticles (integer), emissionRate (particles
  per second; where a reader ignores it, maxParticles / particleLifespan gives the same steady state),
  particleLifespan, particleLifespanVariance, angle, angleVariance (degrees, counter-clockwise from +x),
  speed, speedVariance, gravityx, gravityy, radialAcceleration, radialAccelVariance,
  tangentialAcceleration, tangentialAccelVariance, startParticleSize, startParticleSizeVariance,
  finishParticleSize, finishParticleSizeVariance, rotationStart, rotationStartVariance, rotationEnd,
  rotationEndVariance (degrees), sourcePositionx, sourcePositiony, sourcePositionVariancex,
  sourcePositionVariancey (points), startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha,
  finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha (0..1), blendFuncSource and
  blendFuncDestination (integers, GL enums: 770/1 additive, 770/771 alpha blending).
Each value is the mean; a Variance is the half-width of a uniform spread around it.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qvpack import fonts, icon, images, manifest, particles, skeleton, sounds, strings  # noqa: E402

WORKERS = max(1, min(6, os.cpu_count() or 1))


def sound_file(name):
    return os.path.splitext(name)[0] + ".wav"


def _image_job(entry, out):
    images.write(entry, os.path.join(out, entry["name"]))


def _voice_job(name, seconds, out):
    text = manifest.SPOKEN_TEXT.get(name, os.path.splitext(name)[0].strip().capitalize())
    path = os.path.join(out, sound_file(name))
    try:
        sounds.write(path, sounds.voice(text, seconds))
    except (OSError, ValueError) as err:
        print("asset pack: espeak-ng failed for %r (%s); writing a tone" % (name, err), file=sys.stderr)
        sounds.write(path, sounds.effect("sweep_up", seconds, 300, 0))


def _effect_job(name, entry, out):
    seconds, kind, pitch = entry
    seed = zlib.crc32(name.encode())
    sounds.write(os.path.join(out, sound_file(name)), sounds.effect(kind, seconds, pitch, seed))


def _submit_all(pool, out):
    jobs = [pool.submit(_image_job, entry, out) for entry in manifest.IMAGES]
    jobs += [pool.submit(_voice_job, name, seconds, out) for name, seconds in manifest.VOICE_LINES.items()]
    jobs += [pool.submit(_effect_job, name, entry, out) for name, entry in manifest.EFFECTS.items()]
    return jobs


def _write_manifest(out, durations):
    page_w, page_h = skeleton.PAGE_SIZE
    doc = {
        "images": {entry["name"]: [entry["w"], entry["h"]] for entry in manifest.IMAGES},
        "sounds": durations,
        "soundFiles": {name: sound_file(name) for name in durations},
        "particles": {name: {"texture": d["textureFileName"], "duration": d["duration"],
                             "maxParticles": d["maxParticles"]}
                      for name, d in particles.DEFINITIONS.items()},
        "skeletons": {manifest.SKELETON["json"]: {
            "atlas": manifest.SKELETON["atlas"],
            "pages": [manifest.SKELETON["page"]],
            "bones": [bone["name"] for bone in skeleton.BONES],
            "slots": [slot[0] for slot in skeleton.SLOTS],
            "animations": {name: skeleton.duration(a) for name, a in skeleton.ANIMATIONS.items()},
        }},
        "fonts": manifest.FONTS,
        "fallbackFonts": fonts.manifest_entries(),
        "strings": {manifest.STRING_TABLE: {"keys": sorted(strings.TEXTS), "languages": len(strings.LANGUAGES)}},
        "written": manifest.WRITTEN,
    }
    doc["images"][manifest.SKELETON["page"]] = [page_w, page_h]
    with open(os.path.join(out, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, sort_keys=True, ensure_ascii=False)


def _copy_fallback_font(out):
    if os.path.exists(manifest.FALLBACK_FONT_SOURCE):
        shutil.copyfile(manifest.FALLBACK_FONT_SOURCE, os.path.join(out, manifest.FALLBACK_FONT))
    else:
        print("asset pack: %s is missing (package fonts-dejavu-core); labels will have no fallback font"
              % manifest.FALLBACK_FONT_SOURCE, file=sys.stderr)


def _measured_durations(out):
    """The length of every generated sound, which must be the length the manifest table gives it."""
    durations = {}
    for name, wanted in manifest.sounds().items():
        got = sounds.duration_of(os.path.join(out, sound_file(name)))
        if abs(got - wanted) > 1.0 / sounds.RATE:
            raise SystemExit("asset pack: %s lasts %.4f s, the table says %.4f s" % (name, got, wanted))
        durations[name] = round(got, 4)
    return durations


def generate(out):
    manifest.check()
    if fonts.missing():
        raise SystemExit("asset pack: missing %s (packages fonts-noto-core, fonts-noto-cjk)" % ", ".join(fonts.missing()))
    os.makedirs(out)
    with concurrent.futures.ProcessPoolExecutor(max_workers=WORKERS) as pool:
        jobs = _submit_all(pool, out)
        for name in manifest.PARTICLE_FILES:
            particles.write(name, os.path.join(out, name))
        skeleton.write(os.path.join(out, manifest.SKELETON["json"]), os.path.join(out, manifest.SKELETON["atlas"]),
                       os.path.join(out, manifest.SKELETON["page"]), manifest.SKELETON["page"])
        strings.write(os.path.join(out, manifest.STRING_TABLE))
        _copy_fallback_font(out)
        fonts.write(out)
        for job in concurrent.futures.as_completed(jobs):
            job.result()
    _write_manifest(out, _measured_durations(out))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the pack directory, replaced whole")
    parser.add_argument("--icon", help="also writes the program's icon (a PNG) here")
    args = parser.parse_args()
    if args.icon:
        icon.write(args.icon)
    out = os.path.abspath(args.out)
    staging, previous = out + ".new", out + ".old"
    for stale in (staging, previous):
        shutil.rmtree(stale, ignore_errors=True)
    started = time.monotonic()
    generate(staging)
    if os.path.exists(out):
        os.rename(out, previous)
    os.rename(staging, out)
    shutil.rmtree(previous, ignore_errors=True)
    print("asset pack: %d images, %d sounds in %.1f s -> %s"
          % (len(manifest.IMAGES) + 1, len(manifest.sounds()), time.monotonic() - started, out))


if __name__ == "__main__":
    main()
