format 1
# The rope game's sound player. Every rope level holds one at its top level; the first one of the
# run is kept across scene changes and the copies of later levels remove themselves.
object "RopeSounds" {
    AudioSource { playOnAwake = false }
    AudioManagerRopUnroll { rotationSound = "sounds/rope/turn.wav"  levelComplete = "sounds/win.wav"  levelFail = "sounds/lose.wav" }
}
