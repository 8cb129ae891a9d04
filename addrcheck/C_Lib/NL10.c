/* NL10: logarithm to base 10.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   x (float), above 0
 * W[2..3]  out  log10 x
 * B[0]     out  1 when x is 0, negative or refused (result 0); 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int NL10_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float NL10_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int NL10_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int NL10_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int NL10_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = NL10_bitsOf(f);
    int over = !NL10_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Base-10 logarithm of the positive finite float with bits u: x = m * 2^e with m in
   [sqrt(1/2), sqrt(2)), ln m = 2 * atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172, from the
   series s + s^3/3 + ... + s^11/11; log10 x = e * log10 2 + ln m * log10 e. */
static float NL10_log10(unsigned int u)
{
    int e = (int)(u >> 23) - 127;
    float m, s, z, p;

    if ((u >> 23) == 0) { /* subnormal: bring the leading bit to the front */
        e = -126;
        while (!(u & 0x00800000u)) {
            u <<= 1;
            e--;
        }
    }
    m = NL10_float((u & 0x007FFFFFu) | 0x3F800000u);
    if (m > 1.41421356f) {
        m *= 0.5f;
        e++;
    }
    s = (m - 1.0f) / (m + 1.0f);
    z = s * s;
    p = ((((z * (1.0f / 11) + 1.0f / 9) * z + 1.0f / 7) * z + 1.0f / 5) * z + 1.0f / 3) * z + 1.0f;
    /* log10 2 in two parts: e times the first is exact */
    return (float)e * 0.301025390625f + ((float)e * 4.60503898e-6f + 2.0f * s * p * 0.434294482f);
}

void NL10( WORD W , BIT B )
{
    unsigned int u = NL10_word32(W, 0);

    if (!NL10_finite(u) || (u & 0x80000000u) || (u & 0x7FFFFFFFu) == 0) {
        NL10_put(W, 2, 0.0f);
        B[0] = 1;
        return;
    }
    B[0] = NL10_put(W, 2, NL10_log10(u));
}
