format 1
# The coin a lost bend gives: it flies to "firstpos", then to the coin counter ("CoinPos"),
# spinning about its upright axis, and chimes as it appears.
object "Coin" {
    MoveCoins { }
    AudioSource { clip = "sounds/coin.wav"  playOnAwake = true  volume = 0.6 }
    object "Face" {
        rotation = (90, 0, 0)
        scale = (0.42, 0.04, 0.42)
        MeshRenderer { mesh = "cylinder"  material = "materials/rope/coin.mat" }
    }
}
