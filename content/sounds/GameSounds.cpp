/*
 * Synthesises the game's sounds from code. A name is looked up in the recipe table, its hash seeds
 * a fresh random generator, and the recipe layers filtered noise and tones into a buffer that
 * becomes a clip. Small helpers supply the layers; the recipes place them in time, balance them
 * and set the final level last. The table's order is also the order of gameSounds(), which
 * SoundBank relies on to match clips to names.
 */
#include "content/sounds/GameSounds.h"

#include "content/sounds/SoundSynth.h"
#include "engine/core/Log.h"

#include <cmath>
#include <functional>

namespace sl {

using namespace synth;

namespace {

// The seed depends on the name alone, so raising a recipe's version does not change its noise,
// while renaming a sound does. The multiplication is meant to wrap at 32 bits, and the cast keeps
// characters above 127 from being sign-extended.
std::uint32_t seedOf(std::string_view name) {  // FNV-1a: each sound its own, stable noise
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// --- Building blocks --------------------------------------------------------------------------------

// A burst of filtered noise: the crack of a shot, the scuff of a step.
Buffer burst(Rng& rng, float seconds, float decayTime, float lowCut, float highCut) {
    // The cuts name what is removed: highCut drives the low-pass and lowCut the high-pass, and 0
    // skips that filter. So cuts of 900 and 6000 keep the band between them, while 0 and 400 keep
    // just the rumble. The decay comes after the filters so that they do not blunt the sharp
    // onset.
    Buffer b = whiteNoise(rng, seconds);
    if (highCut > 0) lowPass(b, highCut);
    if (lowCut > 0) highPass(b, lowCut);
    decay(b, 0.0005f, decayTime);
    return b;
}

// A falling sine: the body of a shot, a thud.
Buffer thump(float seconds, float fromHz, float toHz, float decayTime) {
    Buffer b = tone(seconds, fromHz, toHz);
    decay(b, 0.001f, decayTime);
    return b;
}

// A small metallic event: a click with a short ring.
Buffer clack(Rng& rng, float pitch, float ring) {
    Buffer b = burst(rng, 0.08f, 0.006f, 1500, 0);
    // The second ring is not a whole multiple of the first, which is what makes it sound like
    // metal rather than a musical note. A pitch of 2600 gives one ring falling from 2600 to 2548
    // Hz and another from 4238 to 4160 Hz.
    Buffer r1 = tone(0.12f, pitch, pitch * 0.98f), r2 = tone(0.12f, pitch * 1.63f, pitch * 1.6f);
    decay(r1, 0.0005f, ring);
    decay(r2, 0.0005f, ring * 0.7f);
    mix(b, r1, 0, 0.35f);
    mix(b, r2, 0, 0.2f);
    return b;
}

// Cloth or air moving past: band-passed noise swelling and fading.
Buffer whoosh(Rng& rng, float seconds, float fromHz, float toHz, float peakAt) {
    Buffer b = whiteNoise(rng, seconds);
    bandPassSweep(b, fromHz, toHz, 1.2f);
    bumpEnvelope(b, peakAt);
    return b;
}

// The recipes fill this by position and all fields are floats, so reordering them would still
// compile and silently change the guns. The groups are the overall length, the crack's decay and
// band, the boom's pitch range and decay, the tail's decay and cut, and the clipping drive.
struct ShotShape {
    float length, crackDecay, crackLow, crackHigh, boomFrom, boomTo, boomDecay, tailDecay, tailCut, drive;
};

Buffer shot(Rng& rng, const ShotShape& s) {
    Buffer out = silence(s.length);
    mix(out, burst(rng, s.length, s.crackDecay, s.crackLow, s.crackHigh), 0, 1.0f);
    mix(out, thump(s.length, s.boomFrom, s.boomTo, s.boomDecay), 0, 0.9f);
    Buffer tail = burst(rng, s.length, s.tailDecay, 0, s.tailCut);
    // The tail enters 4 ms late, leaving the crack's onset to stand alone.
    mix(out, tail, 0.004f, 0.6f);
    // Clipping acts on the summed layers, so they are squashed together like one loud event.
    // Levelling comes last because drive and fade both alter the peak; a harder drive therefore
    // changes the colour of a shot, not its final peak.
    softClip(out, s.drive);
    fadeEdges(out, 0, 0.02f);
    normalize(out, 0.95f);
    return out;
}

// A step: a low thud and some grit, slightly different each time.
Buffer step(Rng& rng, float weight) {
    Buffer b = silence(0.25f);
    // Weight lengthens the thuds and also scales the second one's level. At 0.6 the noise decay is
    // 0.039, the sine decay 0.042 and the sine gain 0.36; at 1.0 they are 0.045, 0.05 and 0.6.
    mix(b, burst(rng, 0.25f, 0.03f + 0.015f * weight, 0, 350 + 150 * rng.uniform()), 0, 0.9f);
    mix(b, thump(0.2f, 90 + 20 * rng.uniform(), 55, 0.03f + 0.02f * weight), 0, 0.6f * weight);
    mix(b, burst(rng, 0.1f, 0.012f, 2500, 0), 0.005f, 0.25f);
    return b;
}

Buffer footsteps(Rng& rng, float loopLength, int steps, float weight) {
    Buffer out = silence(loopLength);
    for (int i = 0; i < steps; ++i) {
        // Steps are spread evenly and then nudged by a small random amount. The first one starts
        // at 0, so a negative nudge would put it before the buffer; the max below prevents that. A
        // loop of 2.1 s with 4 steps places them near 0, 0.525, 1.05 and 1.575 s.
        const float at = loopLength * static_cast<float>(i) / static_cast<float>(steps) + 0.01f * rng.signedUniform();
        mixWrapped(out, step(rng, weight), std::max(0.0f, at), 0.8f + 0.2f * rng.uniform());
    }
    // No edge fade here, unlike in a shot: it would be heard as a dip each time the loop comes
    // round.
    normalize(out, 0.8f);
    return out;
}

// A voice-like sound: a buzzing glottal tone through two mouth resonances, with breath.
Buffer voice(Rng& rng, float seconds, float fromHz, float toHz, float formant1, float formant2, float vibrato) {
    Buffer source = tone(seconds, fromHz, toHz, Wave::Saw);
    // Despite its name, vibrato is passed on as a tremolo setting, so it wavers the loudness, not
    // the pitch. Zero leaves the tone steady.
    if (vibrato > 0) tremolo(source, 6, vibrato);
    // Two copies, because the resonances work side by side on the same raw tone; filtering one
    // after the other would leave little of either.
    Buffer a = source, b = source;
    bandPass(a, formant1, 5);
    bandPass(b, formant2, 6);
    Buffer out = silence(seconds);
    mix(out, a, 0, 1.0f);
    mix(out, b, 0, 0.6f);
    Buffer air = whiteNoise(rng, seconds);
    bandPass(air, formant2, 2);
    mix(out, air, 0, 0.15f);
    return out;
}

Buffer breath(Rng& rng, float seconds, float centre, float peakAt) {
    Buffer b = whiteNoise(rng, seconds);
    bandPass(b, centre, 1.5f);
    lowPass(b, 4000);
    bumpEnvelope(b, peakAt);
    return b;
}

// --- Recipes ----------------------------------------------------------------------------------------

// Shots: crack (band of noise), boom (falling sine), tail (darker noise); bigger guns lower and longer.
Buffer shotPistolSound(Rng& rng) {
    return shot(rng, {0.4f, 0.035f, 900, 6000, 170, 60, 0.06f, 0.12f, 1200, 2.0f});
}

Buffer shotUziSound(Rng& rng) {
    return shot(rng, {0.22f, 0.02f, 1200, 7000, 210, 90, 0.035f, 0.06f, 1600, 2.2f});
}

Buffer shotShotgunSound(Rng& rng) {
    return shot(rng, {0.9f, 0.09f, 300, 3500, 95, 38, 0.16f, 0.3f, 500, 2.8f});
}

Buffer shotRifleSound(Rng& rng) {
    return shot(rng, {0.55f, 0.03f, 1000, 7000, 120, 48, 0.1f, 0.2f, 900, 2.4f});
}

Buffer shotMachinegunSound(Rng& rng) {
    return shot(rng, {0.32f, 0.04f, 600, 4500, 130, 55, 0.08f, 0.12f, 800, 2.6f});
}

Buffer shotSniperSound(Rng& rng) {
    // The arguments follow the field order of ShotShape: 1.4 s long, a crack between 1500 and 9000
    // Hz, and a boom falling from 85 to 32 Hz.
    Buffer s = shot(rng, {1.4f, 0.02f, 1500, 9000, 85, 32, 0.22f, 0.3f, 700, 2.2f});
    Buffer echo = s;
    // The echo is a darker copy of the finished shot, mixed in twice, the later one at half the
    // gain. Since the copies add to the shot's own tail, the result is faded and levelled again.
    lowPass(echo, 900);
    Buffer out = s;
    mix(out, echo, 0.18f, 0.3f);
    mix(out, echo, 0.42f, 0.15f);
    fadeEdges(out, 0, 0.05f);
    normalize(out, 0.95f);
    return out;
}

Buffer emptyClickSound(Rng& rng) {
    Buffer out = silence(0.08f);
    mix(out, clack(rng, 2600, 0.008f), 0, 1.0f);
    mix(out, clack(rng, 3400, 0.005f), 0.028f, 0.6f);
    normalize(out, 0.7f);
    return out;
}

// Weapon handling.
Buffer reloadSound(Rng& rng) { // the magazine seated, then the catch
    Buffer out = silence(0.5f);
    Buffer seat = burst(rng, 0.3f, 0.05f, 400, 3000);
    // Narrows the burst, already cut to 400-3000 Hz, around 1200 Hz so that it sounds like a
    // hollow knock rather than a hiss.
    bandPass(seat, 1200, 3);
    mix(out, seat, 0, 1.0f);
    mix(out, clack(rng, 1800, 0.04f), 0.01f, 0.8f);
    mix(out, clack(rng, 2700, 0.03f), 0.26f, 0.7f);
    normalize(out, 0.8f);
    return out;
}

Buffer reloadUnloadSound(Rng& rng) { // the magazine sliding out
    Buffer out = silence(0.4f);
    Buffer slide = whiteNoise(rng, 0.18f);
    bandPassSweep(slide, 600, 1600, 3);
    bumpEnvelope(slide, 0.7f);
    mix(out, slide, 0, 0.8f);
    // Lands 10 ms before the 0.18 s slide ends, so the click closes the movement without a gap.
    mix(out, clack(rng, 1400, 0.05f), 0.17f, 1.0f);
    normalize(out, 0.8f);
    return out;
}

Buffer reloadReshaftSound(Rng& rng) { // the bolt back and home
    Buffer out = silence(0.45f);
    mix(out, clack(rng, 2100, 0.04f), 0, 1.0f);
    mix(out, clack(rng, 1700, 0.06f), 0.19f, 1.0f);
    normalize(out, 0.85f);
    return out;
}

Buffer weaponSwitchSound(Rng& rng) {
    Buffer out = whoosh(rng, 0.5f, 400, 1500, 0.4f);
    mix(out, clack(rng, 2200, 0.03f), 0.38f, 0.8f);
    normalize(out, 0.75f);
    return out;
}

Buffer swishSound(Rng& rng) {
    Buffer out = whoosh(rng, 0.3f, 800, 2500, 0.45f);
    normalize(out, 0.7f);
    return out;
}

Buffer swashSound(Rng& rng) {
    Buffer out = whoosh(rng, 0.35f, 300, 900, 0.35f);
    normalize(out, 0.7f);
    return out;
}

// Footsteps, as loops matching the walk (two steps a second) and the sprint (three and a third).
Buffer footstepWalkSound(Rng& rng) {
    return footsteps(rng, 2.1f, 4, 0.6f);
}

Buffer footstepSprintSound(Rng& rng) {
    return footsteps(rng, 1.2f, 4, 1.0f);
}

// The body and the voice.
Buffer hurtSound(Rng& rng) {
    Buffer out = voice(rng, 0.45f, 150, 115, 700, 1150, 0);
    // The envelope shapes the voice before the blow is mixed in; applied afterwards, its slow
    // start would soften the impact.
    adsr(out, 0.02f, 0.1f, 0.6f, 0.25f);
    mix(out, step(rng, 0.5f), 0, 0.4f);  // the blow
    normalize(out, 0.85f);
    return out;
}

Buffer deathSound(Rng& rng) {
    Buffer out = silence(1.3f);
    Buffer groan = voice(rng, 0.9f, 165, 70, 600, 1000, 0.3f);
    adsr(groan, 0.03f, 0.2f, 0.7f, 0.5f);
    mix(out, groan, 0, 1.0f);
    Buffer fall = burst(rng, 0.4f, 0.1f, 0, 300);
    // The body hits the ground just as the 0.9 s groan ends, and the 0.4 s fall then fills the
    // buffer to exactly 1.3 s. Gains above 1 do no harm here, because the mix is levelled at the
    // end.
    mix(out, fall, 0.9f, 1.2f);
    mix(out, thump(0.4f, 70, 40, 0.1f), 0.9f, 0.8f);
    normalize(out, 0.9f);
    return out;
}

// Uses no noise; the unnamed parameter is there so the function fits the pointer type in Recipe.
Buffer killConfirmSound(Rng&) { // two rising bell notes
    Buffer out = silence(0.4f);
    for (int i = 0; i < 2; ++i) {
        // The second note is a fifth above the first (3:2). The partial at 2.76 times the pitch is
        // off the harmonic series, which gives the bell character.
        const float f = i == 0 ? 880.0f : 1320.0f;
        Buffer bell = tone(0.28f, f, f);
        Buffer partial = tone(0.28f, f * 2.76f, f * 2.76f);
        mix(bell, partial, 0, 0.3f);
        decay(bell, 0.002f, 0.07f);
        mix(out, bell, 0.11f * static_cast<float>(i), 1.0f);
    }
    normalize(out, 0.8f);
    return out;
}

Buffer punchSound(Rng& rng) {
    Buffer out = silence(0.25f);
    mix(out, burst(rng, 0.25f, 0.03f, 0, 500), 0, 1.0f);
    mix(out, thump(0.2f, 110, 50, 0.05f), 0, 0.8f);
    mix(out, burst(rng, 0.05f, 0.006f, 3000, 0), 0, 0.4f);  // the slap of the knuckles
    softClip(out, 1.8f);
    normalize(out, 0.9f);
    return out;
}

Buffer explosionSound(Rng& rng) {
    Buffer out = silence(2.6f);
    Buffer roar = whiteNoise(rng, 2.6f);
    // The filter closes from 5000 to 200 Hz while the roar decays, so the blast grows darker as it
    // fades.
    lowPassSweep(roar, 5000, 200);
    decay(roar, 0.005f, 0.55f);
    mix(out, roar, 0, 1.0f);
    mix(out, thump(1.5f, 60, 24, 0.45f), 0, 1.0f);
    for (int i = 0; i < 40; ++i) {  // debris crackling in the first second
        const float at = 0.05f + rng.uniform() * 1.0f;
        // Later debris is quieter: the gain is about 0.29 at 0.05 s and about 0.04 at 1.05 s. The
        // 1.2 must stay above the latest start time, or the gain would turn negative.
        mix(out, burst(rng, 0.03f, 0.004f, 2000, 0), at, 0.25f * (1.2f - at));
    }
    softClip(out, 2.5f);
    fadeEdges(out, 0, 0.3f);
    normalize(out, 0.95f);
    return out;
}

Buffer fireCrackleSound(Rng& rng) { // a low roar with pops, as a seamless loop
    const float length = 3.0f;
    Buffer out = brownNoise(rng, length);
    lowPass(out, 500);
    normalize(out, 0.35f);
    // Copied before the blend. The last 0.15 s fade into this opening stretch, so the buffer ends
    // on what used to come just before the 0.15 s mark.
    Buffer head(out.begin(), out.begin() + frames(0.15f));
    for (std::size_t i = 0; i < head.size(); ++i) {  // cross-fade the end into the start
        const float w = static_cast<float>(i) / static_cast<float>(head.size());
        float& tail = out[out.size() - head.size() + i];
        tail = tail * (1 - w) + head[i] * w;
    }
    // The opening now lives in the tail, so it is dropped and the loop begins at the old 0.15 s
    // mark, directly continuing its own end. From 3 s, 2.85 s remain. The pops are added after
    // this, so that they wrap at the final length.
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head.size()));
    for (int i = 0; i < 45; ++i) {
        Buffer pop = burst(rng, 0.04f, 0.003f + 0.004f * rng.uniform(), 1200 + 2000 * rng.uniform(), 0);
        mixWrapped(out, pop, rng.uniform() * static_cast<float>(out.size()) / kRate, 0.3f + 0.5f * rng.uniform());
    }
    normalize(out, 0.8f);
    return out;
}

// Moving through the level.
Buffer coverSound(Rng& rng) { // back against the wall
    Buffer out = silence(0.4f);
    mix(out, burst(rng, 0.3f, 0.05f, 0, 400), 0, 1.0f);
    mix(out, whoosh(rng, 0.25f, 1200, 2000, 0.3f), 0, 0.5f);
    normalize(out, 0.8f);
    return out;
}

Buffer slideSound(Rng& rng) { // scraping along the ground
    Buffer out = whiteNoise(rng, 0.8f);
    bandPass(out, 1100, 1);
    // The fast waver turns smooth noise into a rough, juddering scrape.
    tremolo(out, 23, 0.5f);
    adsr(out, 0.04f, 0.2f, 0.6f, 0.35f);
    normalize(out, 0.75f);
    return out;
}

Buffer vaultSound(Rng& rng) { // hand slap, swing, landing
    Buffer out = silence(0.65f);
    mix(out, burst(rng, 0.08f, 0.01f, 800, 0), 0, 0.8f);
    mix(out, whoosh(rng, 0.35f, 500, 1400, 0.5f), 0.05f, 0.5f);
    mix(out, step(rng, 1.0f), 0.45f, 1.0f);
    normalize(out, 0.85f);
    return out;
}

Buffer climbSound(Rng& rng) { // grabs and scuffs, with effort
    Buffer out = silence(1.0f);
    mix(out, burst(rng, 0.08f, 0.012f, 800, 0), 0, 0.8f);
    mix(out, burst(rng, 0.08f, 0.012f, 800, 0), 0.3f, 0.7f);
    Buffer scuff = whiteNoise(rng, 0.3f);
    bandPass(scuff, 900, 1.2f);
    bumpEnvelope(scuff, 0.3f);
    mix(out, scuff, 0.45f, 0.6f);
    // The effort begins at 0.35 s, just after the second grab at 0.3 s, and runs on under the
    // scuff.
    Buffer effort = voice(rng, 0.35f, 130, 120, 650, 1100, 0);
    adsr(effort, 0.05f, 0.1f, 0.5f, 0.15f);
    mix(out, effort, 0.35f, 0.5f);
    normalize(out, 0.8f);
    return out;
}

Buffer getupSound(Rng& rng) {
    Buffer out = silence(0.6f);
    Buffer scuff = whiteNoise(rng, 0.25f);
    bandPass(scuff, 1000, 1.2f);
    bumpEnvelope(scuff, 0.3f);
    mix(out, scuff, 0, 0.6f);
    mix(out, step(rng, 0.8f), 0.3f, 1.0f);
    normalize(out, 0.8f);
    return out;
}

Buffer fallSound(Rng& rng) { // landing heavily
    Buffer out = silence(0.5f);
    mix(out, burst(rng, 0.5f, 0.11f, 0, 250), 0, 1.0f);
    mix(out, thump(0.4f, 65, 35, 0.1f), 0, 0.9f);
    mix(out, whoosh(rng, 0.2f, 1500, 900, 0.2f), 0.02f, 0.3f);
    softClip(out, 1.5f);
    normalize(out, 0.9f);
    return out;
}

// Breathing: a long exhale; an inhale and exhale; panting.
Buffer breath1Sound(Rng& rng) {
    Buffer out = breath(rng, 0.75f, 1300, 0.25f);
    normalize(out, 0.5f);
    return out;
}

Buffer breath2Sound(Rng& rng) {
    Buffer out = silence(1.25f);
    // The inhale is brighter and peaks late; the exhale is lower, peaks early and starts 50 ms
    // after the inhale ends.
    mix(out, breath(rng, 0.5f, 1900, 0.6f), 0, 0.7f);
    mix(out, breath(rng, 0.65f, 1300, 0.25f), 0.55f, 1.0f);
    normalize(out, 0.5f);
    return out;
}

Buffer breath3Sound(Rng& rng) {
    Buffer out = silence(1.1f);
    // Three pants start at 0, 0.35 and 0.7 s, centred on 1500, 1700 and 1900 Hz. Each lasts 0.3 s,
    // which leaves a short gap between them.
    for (int i = 0; i < 3; ++i) mix(out, breath(rng, 0.3f, 1500 + 200 * static_cast<float>(i), 0.3f), 0.35f * static_cast<float>(i), 1.0f);
    normalize(out, 0.55f);
    return out;
}

Buffer pickupSound(Rng&) {  // two bright notes, the second higher: something gained
    Buffer out = silence(0.35f);
    for (int i = 0; i < 2; ++i) {
        const float f = i == 0 ? 880.0f : 1320.0f;
        Buffer note = tone(0.2f, f, f);
        // An overtone exactly one octave up keeps this chime sweet, in contrast to the kill
        // confirmation, which uses the same two pitches.
        mix(note, tone(0.2f, f * 2, f * 2), 0, 0.25f);
        decay(note, 0.002f, 0.06f);
        mix(out, note, 0.09f * static_cast<float>(i), 1.0f);
    }
    normalize(out, 0.7f);
    return out;
}

Buffer uiClickSound(Rng& rng) {
    Buffer out = thump(0.05f, 2000, 1800, 0.008f);
    mix(out, burst(rng, 0.01f, 0.002f, 3000, 0), 0, 0.5f);
    normalize(out, 0.7f);
    return out;
}

// Every sound: its name, its recipe version (bump it when the recipe changes, so caches remake the
// file), whether it loops, and its recipe.
struct Recipe {
    GameSound sound;
    Buffer (*make)(Rng&);
};

// Names must be unique: the lookup stops at the first match, and the cache file is named after the
// sound. A new sound needs just a row here to appear in gameSounds() and in the cache.
const Recipe kRecipes[] = {
    {{"shot_pistol", 1, false}, shotPistolSound},
    {{"shot_uzi", 1, false}, shotUziSound},
    {{"shot_shotgun", 1, false}, shotShotgunSound},
    {{"shot_rifle", 1, false}, shotRifleSound},
    {{"shot_sniper", 1, false}, shotSniperSound},
    {{"shot_machinegun", 1, false}, shotMachinegunSound},
    {{"empty_click", 1, false}, emptyClickSound},
    {{"reload", 1, false}, reloadSound},
    {{"reload_unload", 1, false}, reloadUnloadSound},
    {{"reload_reshaft", 1, false}, reloadReshaftSound},
    {{"weapon_switch", 1, false}, weaponSwitchSound},
    {{"swish", 1, false}, swishSound},
    {{"swash", 1, false}, swashSound},
    {{"footstep_walk", 1, true}, footstepWalkSound},
    {{"footstep_sprint", 1, true}, footstepSprintSound},
    {{"hurt", 1, false}, hurtSound},
    {{"death", 1, false}, deathSound},
    {{"kill_confirm", 1, false}, killConfirmSound},
    {{"punch", 1, false}, punchSound},
    {{"explosion", 1, false}, explosionSound},
    {{"fire_crackle", 1, true}, fireCrackleSound},
    {{"cover", 1, false}, coverSound},
    {{"slide", 1, false}, slideSound},
    {{"vault", 1, false}, vaultSound},
    {{"climb", 1, false}, climbSound},
    {{"getup", 1, false}, getupSound},
    {{"fall", 1, false}, fallSound},
    {{"breath_1", 1, false}, breath1Sound},
    {{"breath_2", 1, false}, breath2Sound},
    {{"breath_3", 1, false}, breath3Sound},
    {{"ui_click", 1, false}, uiClickSound},
    {{"pickup", 1, false}, pickupSound},
};

}  // namespace

const std::vector<GameSound>& gameSounds() {
    // Built once, on the first call, and kept for the rest of the run, so callers may hold on to
    // the reference.
    static const std::vector<GameSound> kSounds = [] {
        std::vector<GameSound> sounds;
        for (const Recipe& r : kRecipes) sounds.push_back(r.sound);
        return sounds;
    }();
    return kSounds;
}

std::vector<std::string> gameSoundNames() {
    std::vector<std::string> out;
    for (const auto& s : gameSounds()) out.emplace_back(s.name);
    return out;
}

std::string shotSoundFor(std::string_view gun) {
    if (gun == "Pistol") return "shot_pistol";
    if (gun == "UZI") return "shot_uzi";
    if (gun == "Shotgun") return "shot_shotgun";
    if (gun == "Sniper") return "shot_sniper";
    if (gun == "MachineGun") return "shot_machinegun";
    // Covers "Rifle" and any unknown kind alike, so the result is always a name from the table.
    return "shot_rifle";
}

std::shared_ptr<const AudioClip> synthesiseGameSound(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (name != r.sound.name) continue;
        // A new generator per call, so a sound does not depend on which others were made before
        // it.
        Rng rng(seedOf(name));
        return toClip(std::string(name), r.make(rng));
    }
    Log::error("sounds: there is no sound '{}'", name);
    return nullptr;
}

}  // namespace sl
