/* FAAS: other leg of a right triangle from one leg and the hypotenuse.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   leg a (float), 0 or more
 * W[2..3]  in   hypotenuse c (float), a or more
 * W[4..5]  out  the other leg sqrt(c * c - a * a)
 * B[0]     out  1 when a is negative, c is below a, or either is refused (result 0);
 *               0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int FAAS_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float FAAS_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int FAAS_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int FAAS_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int FAAS_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = FAAS_bitsOf(f);
    int over = !FAAS_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Square root of a finite x >= 0: Newton steps from an estimate halving the exponent. */
static float FAAS_sqrt(float x)
{
    float y, scale = 1.0f;
    int i;

    if (x == 0.0f)
        return 0.0f;
    if (x < 0x1p-64f) { /* tiny and subnormal values: work on x * 2^64 */
        x *= 0x1p64f;
        scale = 0x1p-32f;
    }
    y = FAAS_float((FAAS_bitsOf(x) >> 1) + 0x1FC00000u);
    for (i = 0; i < 4; i++)
        y = 0.5f * (y + x / y);
    return y * scale;
}

void FAAS( WORD W , BIT B )
{
    unsigned int ua = FAAS_word32(W, 0), uc = FAAS_word32(W, 2);
    float a = FAAS_float(ua), c = FAAS_float(uc), scale = 1.0f;

    if (!FAAS_finite(ua) || !FAAS_finite(uc) || a < 0.0f || c < a) {
        FAAS_put(W, 4, 0.0f);
        B[0] = 1;
        return;
    }
    /* Scaled by a power of two so that the product neither overflows nor underflows. */
    if (c > 0x1p62f) {
        a *= 0x1p-66f;
        c *= 0x1p-66f;
        scale = 0x1p66f;
    } else if (c < 0x1p-62f) {
        a *= 0x1p100f;
        c *= 0x1p100f;
        scale = 0x1p-100f;
    }
    B[0] = FAAS_put(W, 4, FAAS_sqrt((c - a) * (c + a)) * scale);
}
