format 1
# The level's sound player: music on one source (it plays on its own), effects on the other.
object "SoundManager" {
    soundmanager_PopCorn {
        bg = "sounds/popcorn/background.wav"
        popcreate = "sounds/popcorn/pop_create.wav"
        vehiclecome = "sounds/popcorn/vehicle_come.wav"
        vehicleout = "sounds/popcorn/vehicle_out.wav"
        levelcomplete = "sounds/popcorn/level_complete.wav"
        levelfail = "sounds/popcorn/level_fail.wav"
        BgAs = @SoundManager/Music
        soundsAs = @SoundManager/Effects
    }
    object "Music" {
        AudioSource { clip = "sounds/popcorn/background.wav"  loop = true  playOnAwake = true }
    }
    object "Effects" {
        AudioSource { playOnAwake = false }
    }
}
