format 1
# One balloon of a balloon set: a picture that the press handler pops (by its name, which holds
# "Ballon") into a burst. Scenes name it, place it and pick its first colour.
object "Ballon" {
    scale = 0.7
    SpriteRenderer { sprite = "sprites/toys/balloon_0.png"  sortingOrder = 1 }
    BoxCollider { center = (0, 0.25, 0)  size = (1.1, 1.2, 0.1) }
    OnClickButtons { }
}
