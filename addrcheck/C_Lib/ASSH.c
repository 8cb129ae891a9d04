/* ASSH: hypotenuse of a right triangle from its two legs.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   leg a (float), 0 or more
 * W[2..3]  in   leg b (float), 0 or more
 * W[4..5]  out  the hypotenuse sqrt(a * a + b * b)
 * B[0]     out  1 when a leg is negative or refused (result 0) or the hypotenuse passes the
 *               float range; 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int ASSH_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float ASSH_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int ASSH_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int ASSH_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int ASSH_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = ASSH_bitsOf(f);
    int over = !ASSH_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Square root of a finite x >= 0: Newton steps from an estimate halving the exponent. */
static float ASSH_sqrt(float x)
{
    float y, scale = 1.0f;
    int i;

    if (x == 0.0f)
        return 0.0f;
    if (x < 0x1p-64f) { /* tiny and subnormal values: work on x * 2^64 */
        x *= 0x1p64f;
        scale = 0x1p-32f;
    }
    y = ASSH_float((ASSH_bitsOf(x) >> 1) + 0x1FC00000u);
    for (i = 0; i < 4; i++)
        y = 0.5f * (y + x / y);
    return y * scale;
}

void ASSH( WORD W , BIT B )
{
    unsigned int ua = ASSH_word32(W, 0), ub = ASSH_word32(W, 2);
    float a = ASSH_float(ua), b = ASSH_float(ub), big, scale = 1.0f;

    if (!ASSH_finite(ua) || !ASSH_finite(ub) || a < 0.0f || b < 0.0f) {
        ASSH_put(W, 4, 0.0f);
        B[0] = 1;
        return;
    }
    /* Scaled by a power of two so that the squares neither overflow nor underflow. */
    big = a > b ? a : b;
    if (big > 0x1p62f) {
        a *= 0x1p-66f;
        b *= 0x1p-66f;
        scale = 0x1p66f;
    } else if (big < 0x1p-62f) {
        a *= 0x1p100f;
        b *= 0x1p100f;
        scale = 0x1p-100f;
    }
    B[0] = ASSH_put(W, 4, ASSH_sqrt(a * a + b * b) * scale);
}
