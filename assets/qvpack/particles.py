"""Our particle definitions, written as XML property lists in the usual emitter layout (key names listed at
the top of generate.py)."""

import plistlib

ADDITIVE = (770, 1)       # GL_SRC_ALPHA, GL_ONE
ALPHA_BLEND = (770, 771)  # GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA

DEFAULTS = {
    "duration": -1.0, "maxParticles": 50, "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 100.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "startParticleSize": 20.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 20.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "emitterType": 0, "textureFileName": "particle_spark.png",
}
COLOUR_PARTS = ("Red", "Green", "Blue", "Alpha")


def _colour_keys(prefix, rgba):
    return {prefix + part: float(value) for part, value in zip(COLOUR_PARTS, rgba)}


def emitter(start, finish, start_var=(0, 0, 0, 0), finish_var=(0, 0, 0, 0), blend=ADDITIVE, **values):
    """A full definition: colours as (r, g, b, a) in 0..1, everything else by key name."""
    d = dict(DEFAULTS)
    d.update(values)
    d.update(_colour_keys("startColor", start))
    d.update(_colour_keys("startColorVariance", start_var))
    d.update(_colour_keys("finishColor", finish))
    d.update(_colour_keys("finishColorVariance", finish_var))
    d["blendFuncSource"], d["blendFuncDestination"] = blend
    # The usual files leave the rate implicit; we state it so a reader need not derive it.
    d.setdefault("emissionRate", d["maxParticles"] / d["particleLifespan"])
    for key, value in d.items():
        if key not in ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination",
                       "textureFileName"):
            d[key] = float(value)
    return d


DEFINITIONS = {
    # A short golden burst where a tool or an item has done its work.
    "toolComplete.plist": emitter(
        (1.0, 0.85, 0.3, 1.0), (1.0, 0.4, 0.8, 0.0), start_var=(0.0, 0.15, 0.3, 0.0),
        duration=0.3, maxParticles=60, emissionRate=200.0, particleLifespan=0.9, particleLifespanVariance=0.3,
        angle=90, angleVariance=180, speed=180, speedVariance=60, gravityy=-120,
        startParticleSize=28, startParticleSizeVariance=10, finishParticleSize=6,
        rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
        sourcePositionVariancex=20, sourcePositionVariancey=20),
    # Confetti raining over the whole screen when a level is complete.
    "PhaseCompleteParticle.plist": emitter(
        (1.0, 0.6, 0.6, 1.0), (0.6, 0.6, 1.0, 0.0), start_var=(0.0, 0.4, 0.4, 0.0), finish_var=(0.4, 0.4, 0.0, 0.0),
        duration=1.5, maxParticles=300, emissionRate=200.0, particleLifespan=2.0, particleLifespanVariance=0.5,
        angle=270, angleVariance=30, speed=120, speedVariance=60, gravityy=-150,
        startParticleSize=30, startParticleSizeVariance=12, finishParticleSize=14, finishParticleSizeVariance=6,
        rotationStart=0, rotationStartVariance=180, rotationEnd=540, rotationEndVariance=180,
        sourcePositionVariancex=512, sourcePositionVariancey=384),
    # Slow twinkles drifting across the sky, for as long as the screen shows.
    "SkyParticle.plist": emitter(
        (1.0, 1.0, 1.0, 0.8), (0.8, 0.9, 1.0, 0.0), start_var=(0.0, 0.0, 0.0, 0.2),
        duration=-1, maxParticles=40, particleLifespan=6.0, particleLifespanVariance=2.0,
        angle=0, angleVariance=20, speed=20, speedVariance=10,
        startParticleSize=16, startParticleSizeVariance=8, finishParticleSize=4,
        sourcePositionVariancex=512, sourcePositionVariancey=150),
    # Shower spray: water thrown down and to the left of the shower head, onto the face below it.
    "shower_view1_particle.plist": emitter(
        (0.6, 0.85, 1.0, 0.9), (0.4, 0.7, 1.0, 0.0), blend=ALPHA_BLEND, textureFileName="particle_drop.png",
        duration=-1, maxParticles=150, particleLifespan=0.7, particleLifespanVariance=0.15,
        angle=246, angleVariance=10, speed=260, speedVariance=40, gravityy=-300,
        startParticleSize=12, startParticleSizeVariance=4, finishParticleSize=8,
        sourcePositionVariancex=12, sourcePositionVariancey=6),
    # Steam rising from the steamer in soft puffs.
    "steamParticle.plist": emitter(
        (1.0, 1.0, 1.0, 0.5), (1.0, 1.0, 1.0, 0.0), blend=ALPHA_BLEND, textureFileName="particle_puff.png",
        duration=-1, maxParticles=40, particleLifespan=1.6, particleLifespanVariance=0.4,
        angle=90, angleVariance=15, speed=70, speedVariance=20, gravityx=6,
        startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=110, finishParticleSizeVariance=20,
        rotationStart=0, rotationStartVariance=180, rotationEnd=90, rotationEndVariance=90,
        sourcePositionVariancex=14, sourcePositionVariancey=4),
    # A little orange splash where a pimple or a mark comes off.
    "EatingView_OrangeFruit.plist": emitter(
        (1.0, 0.55, 0.1, 1.0), (1.0, 0.8, 0.2, 0.0), start_var=(0.0, 0.1, 0.1, 0.0), blend=ALPHA_BLEND,
        duration=0.2, maxParticles=24, emissionRate=120.0, particleLifespan=0.6, particleLifespanVariance=0.2,
        angle=90, angleVariance=70, speed=140, speedVariance=50, gravityy=-500,
        startParticleSize=12, startParticleSizeVariance=4, finishParticleSize=4,
        sourcePositionVariancex=4, sourcePositionVariancey=4),
    # A marker circling a hinted object until the screen ends.
    "RoundParticleWhenPowerApply.plist": emitter(
        (1.0, 1.0, 0.5, 1.0), (1.0, 0.6, 0.2, 0.0),
        duration=-1, maxParticles=60, particleLifespan=1.2, particleLifespanVariance=0.2,
        angle=0, angleVariance=180, speed=60, speedVariance=10,
        radialAcceleration=-60, tangentialAcceleration=140, tangentialAccelVariance=20,
        startParticleSize=20, startParticleSizeVariance=6, finishParticleSize=6,
        sourcePositionVariancex=6, sourcePositionVariancey=6),
}


def write(name, path):
    definition = dict(DEFINITIONS[name], configName=name[:-len(".plist")])
    with open(path, "wb") as f:
        plistlib.dump(definition, f, fmt=plistlib.FMT_XML)
