/* EIOF: linear equation in one variable, floating point: a * x + b = 0.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   a (float), not 0
 * W[2..3]  in   b (float)
 * W[4..5]  out  the solution x = -b / a
 * B[0]     out  1 when a is 0 (no single solution) or an input is refused (x = 0), or x
 *               passes the float range; 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int EIOF_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float EIOF_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int EIOF_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int EIOF_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int EIOF_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = EIOF_bitsOf(f);
    int over = !EIOF_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

void EIOF( WORD W , BIT B )
{
    unsigned int ua = EIOF_word32(W, 0), ub = EIOF_word32(W, 2);

    if (!EIOF_finite(ua) || !EIOF_finite(ub) || (ua & 0x7FFFFFFFu) == 0) {
        EIOF_put(W, 4, 0.0f);
        B[0] = 1;
        return;
    }
    B[0] = EIOF_put(W, 4, -EIOF_float(ub) / EIOF_float(ua));
}
