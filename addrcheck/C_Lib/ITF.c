/* ITF: inverse trigonometric functions.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   the function: 0 arcsine, 1 arccosine, 2 arctangent
 * W[1..2]  in   x (float); -1 to 1 for arcsine and arccosine
 * W[3..4]  out  the angle in radians: arcsine -pi/2 to pi/2, arccosine 0 to pi, arctangent
 *               between -pi/2 and pi/2
 * B[0]     out  1 when the function number is not 0, 1 or 2, x lies outside -1 to 1 for
 *               arcsine or arccosine, or x is refused (angle 0); 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int ITF_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float ITF_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int ITF_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int ITF_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int ITF_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = ITF_bitsOf(f);
    int over = !ITF_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Square root of a finite x >= 0: Newton steps from an estimate halving the exponent. */
static float ITF_sqrt(float x)
{
    float y, scale = 1.0f;
    int i;

    if (x == 0.0f)
        return 0.0f;
    if (x < 0x1p-64f) { /* tiny and subnormal values: work on x * 2^64 */
        x *= 0x1p64f;
        scale = 0x1p-32f;
    }
    y = ITF_float((ITF_bitsOf(x) >> 1) + 0x1FC00000u);
    for (i = 0; i < 4; i++)
        y = 0.5f * (y + x / y);
    return y * scale;
}

/* Arctangent: odd; atan x = pi/2 - atan(1/x) beyond 1; atan x = pi/6 + atan((x * sqrt 3 - 1) /
   (x + sqrt 3)) above tan(pi/12), which leaves |x| <= 0.268 for the series x - x^3/3 + ...
   - x^11/11 + x^13/13. */
static float ITF_atan(float x)
{
    float a = x < 0.0f ? -x : x, base = 0.0f, z, r;
    int inverted = a > 1.0f;

    if (inverted)
        a = 1.0f / a;
    if (a > 0.267949194f) {
        a = (a * 1.73205081f - 1.0f) / (a + 1.73205081f);
        base = 0.523598776f;
    }
    z = a * a;
    r = base + a * (1.0f + z * (-1.0f / 3 + z * (1.0f / 5 + z * (-1.0f / 7 + z * (1.0f / 9
        + z * (-1.0f / 11 + z * (1.0f / 13)))))));
    if (inverted)
        r = 1.57079633f - r;
    return x < 0.0f ? -r : r;
}

void ITF( WORD W , BIT B )
{
    short kind = W[0];
    unsigned int u = ITF_word32(W, 1);
    float x = ITF_float(u), r;

    if (!ITF_finite(u) || kind < 0 || kind > 2 || (kind < 2 && (x > 1.0f || x < -1.0f))) {
        ITF_put(W, 3, 0.0f);
        B[0] = 1;
        return;
    }
    if (kind == 2)
        r = ITF_atan(x);
    else if (kind == 0)
        r = x == 1.0f ? 1.57079633f : x == -1.0f ? -1.57079633f
                                                   : ITF_atan(x / ITF_sqrt((1.0f - x) * (1.0f + x)));
    else
        r = x == -1.0f ? 3.14159265f : 2.0f * ITF_atan(ITF_sqrt((1.0f - x) / (1.0f + x)));
    B[0] = ITF_put(W, 3, r);
}
