"""The PNG writer the Python asset generators share: 8-bit RGBA, no interlace, rows already
filtered (each starts with its filter byte, 0 for none), compressed at level 9, so the same
pixels always give the same bytes. Generators import it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/asset_gen"))
    import picture_file
"""
import struct
import zlib


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(width, height, filtered_rows):
    """The PNG file of `height` rows of `width` RGBA pixels, each row led by its filter byte."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(filtered_rows, 9))
            + _chunk(b"IEND", b""))


def write_png(path, width, height, filtered_rows):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, filtered_rows))
