"""Picture writers: PNG with alpha and JPEG, byte-for-byte repeatable (no dates, no EXIF)."""
import io

import numpy as np
from PIL import Image

JPEG_QUALITY = 88


def to_image(obj):
    """Canvas, cairo.ImageSurface, numpy RGBA/RGB array or PIL image -> PIL image."""
    from tool import draw
    if isinstance(obj, Image.Image):
        return obj
    if isinstance(obj, draw.Canvas):
        return Image.fromarray(obj.rgba(), "RGBA")
    if isinstance(obj, np.ndarray):
        return Image.fromarray(obj.astype(np.uint8), "RGBA" if obj.shape[2] == 4 else "RGB")
    import cairo
    if isinstance(obj, cairo.ImageSurface):
        c = draw.Canvas(obj.get_width(), obj.get_height())
        c.cr.set_source_surface(obj)
        c.cr.paint()
        return Image.fromarray(c.rgba(), "RGBA")
    raise TypeError(f"not a picture: {type(obj).__name__}")


def encode_png(obj):
    img = to_image(obj)
    if img.mode not in ("RGBA", "RGB", "L", "LA", "P"):
        img = img.convert("RGBA")
    buf = io.BytesIO()
    # PIL writes no tIME chunk and no text chunks unless asked: the bytes repeat.
    img.save(buf, "PNG", compress_level=9)
    return buf.getvalue()


def encode_jpeg(obj, quality=JPEG_QUALITY, background=(255, 255, 255)):
    img = to_image(obj)
    if img.mode == "RGBA":
        base = Image.new("RGB", img.size, background)
        base.paste(img, mask=img.split()[3])
        img = base
    elif img.mode != "RGB":
        img = img.convert("RGB")
    buf = io.BytesIO()
    img.save(buf, "JPEG", quality=quality, optimize=True, progressive=False, subsampling="4:2:0")
    return buf.getvalue()
