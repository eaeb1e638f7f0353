"""Writes a frame archive ("pnga") by hand, from the container layout alone: a header, a
first directory block of small capacity so that a second block is needed, and RGB PNG
members whose pixel (x, y) of member i is ((x*7+i) & 255, (y*5+i) & 255, (x+y+3*i) & 255),
rows from the top. Three members a reader must refuse follow: "grey.png" (grey-scale),
"deep.png" (16-bit RGB) and "broken.png" (a valid header, then damaged image data).

usage: pnga_writer.py OUT MEMBERS WIDTH HEIGHT CAPACITY
"""
import struct
import sys
import zlib


def png(width, height, colour_type, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def rgb_member(i, width, height):
    rows = []
    for y in range(height):
        rows.append(bytes(v for x in range(width)
                          for v in (((x * 7 + i) & 255), ((y * 5 + i) & 255), ((x + y + 3 * i) & 255))))
    return png(width, height, 2, rows)


def block(capacity, entries, next_pos):
    area = b"".join(struct.pack("<qqI", p, s, len(n)) + n for p, s, n in entries)
    assert len(area) < capacity
    return struct.pack("<IqI", capacity, next_pos, len(area)) + area + b"\x00" * (capacity - len(area))


def main():
    out, count, width, height, capacity = sys.argv[1], *map(int, sys.argv[2:])
    members = [("L%02d_X%02d_Y00.png" % (i // 4, i % 4), rgb_member(i, width, height)) for i in range(count)]
    members.append(("grey.png", png(width, height, 0, [bytes(width)] * height)))
    deep = png(width, height, 2, [bytes(6 * width)] * height)
    deep = deep[:24] + bytes([16]) + deep[25:]
    ihdr = deep[12:29]
    deep = deep[:29] + struct.pack(">I", zlib.crc32(ihdr) & 0xFFFFFFFF) + deep[33:]
    members.append(("deep.png", deep))
    broken = bytearray(rgb_member(1, width, height))
    for k in range(41, len(broken) - 16):
        broken[k] ^= 0x5A
    members.append(("broken.png", bytes(broken)))
    data = bytearray(b"pnga" + struct.pack("<ii", 1, 66))
    first_at = len(data)
    data += block(capacity, [], 0)  # rewritten below
    blocks = [[first_at, []]]
    for name, body in members:
        name = name.encode()
        pos = len(data)
        data += body
        entries = blocks[-1][1]
        used = sum(20 + len(n) for _, _, n in entries)
        if used + 20 + len(name) >= capacity:
            at = len(data)
            data += block(capacity, [], 0)
            blocks.append([at, []])
            entries = blocks[-1][1]
        entries.append((pos, len(body), name))
    for k, (at, entries) in enumerate(blocks):
        nxt = blocks[k + 1][0] if k + 1 < len(blocks) else 0
        data[at:at + 16 + capacity] = block(capacity, entries, nxt)
    with open(out, "wb") as f:
        f.write(data)
    print(len(blocks))


main()
