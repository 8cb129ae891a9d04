/* MULF: product of several values, floating point.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]           in   number of values n, 0 to 256
 * W[1..2]        out  the product (float); 1 for no value, 0 for a refused input
 * W[3..2n+2]     in   the values (float), two registers each
 * B[0]           out  1 when n is outside 0 to 256 (no value is read) or a value is refused
 *                     (product 0), or the product passes the float range; 0 otherwise. A
 *                     value 0 makes the product 0.
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int MULF_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float MULF_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int MULF_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int MULF_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int MULF_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = MULF_bitsOf(f);
    int over = !MULF_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

void MULF( WORD W , BIT B )
{
    short n = W[0];
    float m = 1.0f, r;
    int e = 0, ex, i, zero = 0;
    unsigned int u, frac, sign = 0;

    if (n < 0 || n > 256) {
        MULF_put(W, 1, 0.0f);
        B[0] = 1;
        return;
    }
    /* The product is kept as m * 2^e with m in [1, 2), so that no partial product overflows or
       underflows on the way to a result that fits. */
    for (i = 0; i < n; i++) {
        u = MULF_word32(W, 3 + 2 * i);
        if (!MULF_finite(u)) {
            MULF_put(W, 1, 0.0f);
            B[0] = 1;
            return;
        }
        sign ^= u & 0x80000000u;
        ex = (int)((u >> 23) & 0xFFu);
        frac = u & 0x007FFFFFu;
        if (ex == 0) {
            if (frac == 0) {
                zero = 1;
                continue;
            }
            ex = 1; /* subnormal: bring the leading bit to the front */
            while (!(frac & 0x00800000u)) {
                frac <<= 1;
                ex--;
            }
            frac &= 0x007FFFFFu;
        }
        e += ex - 127;
        m *= MULF_float(0x3F800000u | frac);
        if (m >= 2.0f) {
            m *= 0.5f;
            e++;
        }
    }
    if (zero)
        r = 0.0f;
    else if (e > 127)
        r = MULF_float(sign | 0x7F800000u);
    else if (e >= -126)
        r = MULF_float(sign | ((unsigned int)(e + 127) << 23) | (MULF_bitsOf(m) & 0x007FFFFFu));
    else if (e < -152)
        r = 0.0f;
    else /* below the normal range: one rounding into the subnormals */
        r = MULF_float(sign | MULF_bitsOf(m * MULF_float((unsigned int)(e + 253) << 23) * 0x1p-126f));
    B[0] = MULF_put(W, 1, r);
}
