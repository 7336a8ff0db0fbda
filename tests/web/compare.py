"""Compares two screenshots of the same moment, one from the native app.

Two renderings of one frame differ a little where the libraries differ (the
JPEG decoder, text edges). They match when at most MAX_FAR of the pixels
are farther than FAR_LEVELS apart in some channel, and the mean difference
over all channels stays under MAX_MEAN levels.
"""
import numpy
from PIL import Image

FAR_LEVELS = 40
MAX_FAR = 0.02
MAX_MEAN = 3.0
TOLERANCE = 'at most %.0f %% of the pixels more than %d levels apart in a channel, mean difference under %.1f levels' % (
    MAX_FAR * 100, FAR_LEVELS, MAX_MEAN)


def difference(a_path, b_path):
    """(far share, mean difference, problem or None) of two pictures."""
    a = Image.open(a_path).convert('RGB')
    b = Image.open(b_path).convert('RGB')
    if a.size != b.size:
        return 1.0, 255.0, 'sizes differ: %s and %s' % (a.size, b.size)
    d = numpy.abs(numpy.asarray(a, dtype=numpy.int16) - numpy.asarray(b, dtype=numpy.int16))
    far = float((d.max(axis=2) > FAR_LEVELS).mean())
    mean = float(d.mean())
    problem = None
    if far > MAX_FAR or mean > MAX_MEAN:
        problem = '%.2f %% of the pixels far apart, mean difference %.2f levels (allowed: %s)' % (
            far * 100, mean, TOLERANCE)
    return far, mean, problem


if __name__ == '__main__':
    import sys
    far, mean, problem = difference(sys.argv[1], sys.argv[2])
    print('%.3f %% far, mean %.3f%s' % (far * 100, mean, (': ' + problem) if problem else ''))
    sys.exit(1 if problem else 0)
