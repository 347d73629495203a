// The value types of the note generator's properties: note names, the
// General MIDI instruments followed by the percussion sounds, and channels.
// Each has int beneath, so a value out of range can be held until the
// property setter clamps it.
#pragma once

enum TMGNote : int { mgC, mgCsharp, mgD, mgDsharp, mgE, mgF, mgFsharp, mgG, mgGsharp, mgA, mgAsharp, mgB };

// The 128 General MIDI programs in their standard order, then the 47
// percussion sounds of General MIDI drum keys 35 to 81.
enum TMGInstrument : int {
  // Piano
  mgAcousticGrandPiano, mgBrightAcousticPiano, mgElectricGrandPiano, mgHonkyTonkPiano,
  mgElectricPiano1, mgElectricPiano2, mgHarpsichord, mgClavinet,
  // Chromatic percussion
  mgCelesta, mgGlockenspiel, mgMusicBox, mgVibraphone, mgMarimba, mgXylophone, mgTubularBells,
  mgDulcimer,
  // Organ
  mgDrawbarOrgan, mgPercussiveOrgan, mgRockOrgan, mgChurchOrgan, mgReedOrgan, mgAccordion,
  mgHarmonica, mgTangoAccordion,
  // Guitar
  mgAcousticGuitarNylon, mgAcousticGuitarSteel, mgElectricGuitarJazz, mgElectricGuitarClean,
  mgElectricGuitarMuted, mgOverdrivenGuitar, mgDistortionGuitar, mgGuitarHarmonics,
  // Bass
  mgAcousticBass, mgElectricBassFinger, mgElectricBassPick, mgFretlessBass, mgSlapBass1,
  mgSlapBass2, mgSynthBass1, mgSynthBass2,
  // Strings
  mgViolin, mgViola, mgCello, mgContrabass, mgTremoloStrings, mgPizzicatoStrings,
  mgOrchestralHarp, mgTimpani,
  // Ensemble
  mgStringEnsemble1, mgStringEnsemble2, mgSynthStrings1, mgSynthStrings2, mgChoirAahs,
  mgVoiceOohs, mgSynthVoice, mgOrchestraHit,
  // Brass
  mgTrumpet, mgTrombone, mgTuba, mgMutedTrumpet, mgFrenchHorn, mgBrassSection, mgSynthBrass1,
  mgSynthBrass2,
  // Reed
  mgSopranoSax, mgAltoSax, mgTenorSax, mgBaritoneSax, mgOboe, mgEnglishHorn, mgBassoon,
  mgClarinet,
  // Pipe
  mgPiccolo, mgFlute, mgRecorder, mgPanFlute, mgBlownBottle, mgShakuhachi, mgWhistle, mgOcarina,
  // Synth lead
  mgLead1Square, mgLead2Sawtooth, mgLead3Calliope, mgLead4Chiff, mgLead5Charang, mgLead6Voice,
  mgLead7Fifths, mgLead8BassLead,
  // Synth pad
  mgPad1NewAge, mgPad2Warm, mgPad3Polysynth, mgPad4Choir, mgPad5Bowed, mgPad6Metallic,
  mgPad7Halo, mgPad8Sweep,
  // Synth effects
  mgFX1Rain, mgFX2Soundtrack, mgFX3Crystal, mgFX4Atmosphere, mgFX5Brightness, mgFX6Goblins,
  mgFX7Echoes, mgFX8SciFi,
  // Ethnic
  mgSitar, mgBanjo, mgShamisen, mgKoto, mgKalimba, mgBagpipe, mgFiddle, mgShanai,
  // Percussive
  mgTinkleBell, mgAgogo, mgSteelDrums, mgWoodblock, mgTaikoDrum, mgMelodicTom, mgSynthDrum,
  mgReverseCymbal,
  // Sound effects
  mgGuitarFretNoise, mgBreathNoise, mgSeashore, mgBirdTweet, mgTelephoneRing, mgHelicopter,
  mgApplause, mgGunshot,
  // Percussion sounds, drum keys 35 to 81
  mgAcousticBassDrum, mgBassDrum1, mgSideStick, mgAcousticSnare, mgHandClap, mgElectricSnare,
  mgLowFloorTom, mgClosedHiHat, mgHighFloorTom, mgPedalHiHat, mgLowTom, mgOpenHiHat,
  mgLowMidTom, mgHiMidTom, mgCrashCymbal1, mgHighTom, mgRideCymbal1, mgChineseCymbal,
  mgRideBell, mgTambourine, mgSplashCymbal, mgCowbell, mgCrashCymbal2, mgVibraslap,
  mgRideCymbal2, mgHiBongo, mgLowBongo, mgMuteHiConga, mgOpenHiConga, mgLowConga,
  mgHighTimbale, mgLowTimbale, mgHighAgogo, mgLowAgogo, mgCabasa, mgMaracas, mgShortWhistle,
  mgLongWhistle, mgShortGuiro, mgLongGuiro, mgClaves, mgHiWoodBlock, mgLowWoodBlock,
  mgMuteCuica, mgOpenCuica, mgMuteTriangle, mgOpenTriangle
};

static_assert(mgGunshot == 127 && mgAcousticBassDrum == 128 && mgOpenTriangle == 174,
              "128 programs, then the 47 drum keys 35 to 81");

enum TMGChannel : int {
  mgCh01, mgCh02, mgCh03, mgCh04, mgCh05, mgCh06, mgCh07, mgCh08,
  mgCh09, mgCh10, mgCh11, mgCh12, mgCh13, mgCh14, mgCh15, mgCh16
};
