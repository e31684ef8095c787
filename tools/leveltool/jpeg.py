"""A small baseline JPEG writer (standard library only): 4:4:4 colour, Huffman tables made for the
picture, a comment segment. Flat colour art compresses well and most of its blocks are one colour,
which take a short path."""

import heapq
import math
import struct

# The example quantisation tables of the JPEG standard, in row order.
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
          14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
            47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32


def _zigzag():
    order = sorted(((x, y) for y in range(8) for x in range(8)),
                   key=lambda p: (p[0] + p[1], p[0] if (p[0] + p[1]) % 2 == 0 else p[1]))
    return [y * 8 + x for x, y in order]


ZIGZAG = _zigzag()
COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
       for u in range(8)]


def _scaled(table, quality):
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, int((q * scale + 50) / 100))) for q in table]


def _dct(block):
    rows = []
    for y in range(8):
        row = block[y * 8: y * 8 + 8]
        rows.append([sum(c * v for c, v in zip(COS[u], row)) for u in range(8)])
    out = [0.0] * 64
    for u in range(8):
        column = [rows[y][u] for y in range(8)]
        for v in range(8):
            out[v * 8 + u] = sum(c * value for c, value in zip(COS[v], column))
    return out


def _category(value):
    value = abs(value)
    size = 0
    while value:
        size += 1
        value >>= 1
    return size


def _extra_bits(value, size):
    return value if value >= 0 else value + (1 << size) - 1


def _symbols(block, quant, previous_dc, uniform):
    """The block's coded symbols: (table, symbol, extra bits, extra size) and its DC value."""
    if uniform is not None:
        dc = int(round(8 * (uniform - 128) / quant[0]))
        coefficients = None
    else:
        transformed = _dct([v - 128 for v in block])
        coefficients = [int(round(transformed[i] / quant[i])) for i in ZIGZAG]
        dc = coefficients[0]
    diff = dc - previous_dc
    size = _category(diff)
    out = [("dc", size, _extra_bits(diff, size), size)]
    run = 0
    if coefficients is not None:
        for value in coefficients[1:]:
            if value == 0:
                run += 1
                continue
            while run > 15:
                out.append(("ac", 0xF0, 0, 0))
                run -= 16
            size = _category(value)
            out.append(("ac", (run << 4) | size, _extra_bits(value, size), size))
            run = 0
        if run:
            out.append(("ac", 0x00, 0, 0))
    else:
        out.append(("ac", 0x00, 0, 0))
    return out, dc


def _huffman(counts):
    """(bits per length 1..16, symbols in code order) for these symbol counts."""
    counts = dict(counts)
    counts[256] = 0  # reserved so no code is all ones; it sorts last and is dropped
    heap = [(count, symbol, [symbol]) for symbol, count in counts.items()]
    heapq.heapify(heap)
    size = {symbol: 0 for symbol in counts}
    while len(heap) > 1:
        count1, key1, first = heapq.heappop(heap)
        count2, key2, second = heapq.heappop(heap)
        for symbol in first + second:
            size[symbol] += 1
        heapq.heappush(heap, (count1 + count2, max(key1, key2) + 1000, first + second))
    bits = [0] * 40
    for length in size.values():
        bits[length] += 1
    length = 39
    while length > 16:
        while bits[length] > 0:
            shorter = length - 2
            while bits[shorter] == 0:
                shorter -= 1
            bits[length] -= 2
            bits[length - 1] += 1
            bits[shorter + 1] += 2
            bits[shorter] -= 1
        length -= 1
    while bits[length] == 0:
        length -= 1
    bits[length] -= 1
    order = sorted(counts, key=lambda s: (size[s], s == 256, s))
    return bits[1:17], [s for s in order if s != 256]


def _codes(bits, values):
    codes, code, index = {}, 0, 0
    for length, count in enumerate(bits, start=1):
        for _ in range(count):
            codes[values[index]] = (code, length)
            code += 1
            index += 1
        code <<= 1
    return codes


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def encode(width, height, planes, quality=88, comment=""):
    """JPEG bytes of a picture given as three planes (Y, Cb, Cr), each a list of width*height values."""
    luma, chroma = _scaled(LUMA_Q, quality), _scaled(CHROMA_Q, quality)
    quants = (luma, chroma, chroma)
    stream = []
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for component in range(3):
                plane = planes[component]
                block = []
                for y in range(by, by + 8):
                    start = min(y, height - 1) * width
                    block.extend(plane[start + min(x, width - 1)] for x in range(bx, bx + 8))
                first = block[0]
                uniform = first if block.count(first) == 64 else None
                symbols, previous[component] = _symbols(block, quants[component], previous[component], uniform)
                stream.append((component, symbols))

    counts = {("dc", 0): {}, ("ac", 0): {}, ("dc", 1): {}, ("ac", 1): {}}
    for component, symbols in stream:
        for table, symbol, _bits, _size in symbols:
            key = (table, 0 if component == 0 else 1)
            counts[key][symbol] = counts[key].get(symbol, 0) + 1
    tables = {key: _huffman(value) for key, value in counts.items()}
    codes = {key: _codes(*value) for key, value in tables.items()}

    out = bytearray()
    accumulator, filled = 0, 0
    for component, symbols in stream:
        group = 0 if component == 0 else 1
        for table, symbol, extra, size in symbols:
            code, length = codes[(table, group)][symbol]
            accumulator = (accumulator << length) | code
            filled += length
            if size:
                accumulator = (accumulator << size) | extra
                filled += size
            while filled >= 8:
                filled -= 8
                byte = (accumulator >> filled) & 0xFF
                out.append(byte)
                if byte == 0xFF:
                    out.append(0)
            accumulator &= (1 << filled) - 1
    if filled:
        byte = ((accumulator << (8 - filled)) | ((1 << (8 - filled)) - 1)) & 0xFF
        out.append(byte)
        if byte == 0xFF:
            out.append(0)

    head = bytearray(b"\xFF\xD8")
    head += _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    if comment:
        head += _segment(0xFE, comment.encode("utf-8"))
    head += _segment(0xDB, b"\x00" + bytes(luma[i] for i in ZIGZAG) + b"\x01" + bytes(chroma[i] for i in ZIGZAG))
    head += _segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x01\x03\x11\x01")
    for (table, group), (bits, values) in tables.items():
        klass = 0 if table == "dc" else 1
        head += _segment(0xC4, bytes([(klass << 4) | group]) + bytes(bits) + bytes(values))
    head += _segment(0xDA, b"\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00")
    return bytes(head + out + b"\xFF\xD9")


def comment_of(data):
    """The text of the first comment segment of JPEG bytes, or None."""
    index = 2
    while index + 4 <= len(data) and data[index] == 0xFF:
        marker = data[index + 1]
        length = struct.unpack(">H", data[index + 2: index + 4])[0]
        if marker == 0xFE:
            return data[index + 4: index + 2 + length].decode("utf-8", "replace")
        if marker == 0xDA:
            return None
        index += 2 + length
    return None


def planes_from_rgb(pixels):
    """Y, Cb, Cr planes from a list of (r, g, b) values; colours repeat, so each is converted once."""
    cache = {}
    y_plane, cb_plane, cr_plane = [], [], []
    for rgb in pixels:
        converted = cache.get(rgb)
        if converted is None:
            r, g, b = rgb
            converted = (min(255, max(0, int(round(0.299 * r + 0.587 * g + 0.114 * b)))),
                         min(255, max(0, int(round(-0.168736 * r - 0.331264 * g + 0.5 * b + 128)))),
                         min(255, max(0, int(round(0.5 * r - 0.418688 * g - 0.081312 * b + 128)))))
            cache[rgb] = converted
        y_plane.append(converted[0])
        cb_plane.append(converted[1])
        cr_plane.append(converted[2])
    return y_plane, cb_plane, cr_plane
