/* PCF: power, floating point.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   base x (float)
 * W[2..3]  in   exponent y (float); x to the power 0 is 1, also for x = 0
 * W[4..5]  out  x to the power y
 * B[0]     out  1 when the power is not a real number: x is negative and y is no whole
 *               number, or x is 0 and y negative, or an input is refused (result 0); or when
 *               the power passes the float range; 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 *
 * Whole exponents from -64 to 64 are worked by repeated squaring in double precision; others
 * as e^(y * ln x), good to about 3e-7 * (1 + |y * ln x|) relative.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int PCF_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float PCF_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int PCF_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int PCF_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int PCF_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = PCF_bitsOf(f);
    int over = !PCF_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Natural logarithm of the positive finite float with bits u: x = m * 2^e with m in
   [sqrt(1/2), sqrt(2)), ln m = 2 * atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172, from the
   series s + s^3/3 + ... + s^11/11. */
static float PCF_ln(unsigned int u)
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
    m = PCF_float((u & 0x007FFFFFu) | 0x3F800000u);
    if (m > 1.41421356f) {
        m *= 0.5f;
        e++;
    }
    s = (m - 1.0f) / (m + 1.0f);
    z = s * s;
    p = ((((z * (1.0f / 11) + 1.0f / 9) * z + 1.0f / 7) * z + 1.0f / 5) * z + 1.0f / 3) * z + 1.0f;
    /* ln 2 in two parts: e times the first is exact */
    return (float)e * 0.693145751953125f + ((float)e * 1.42860677e-6f + 2.0f * s * p);
}

/* e^t: t = k * ln 2 + r with |r| <= ln 2 / 2, e^r from its series to r^7/7!, then times 2^k in
   two steps so that each factor is a normal float. Infinity past the range, 0 far below it. */
static float PCF_exp(float t)
{
    int k, h;
    float r, p;

    if (t > 89.0f)
        return PCF_float(0x7F800000u);
    if (t < -104.0f)
        return 0.0f;
    k = (int)(t * 1.44269504f + (t < 0.0f ? -0.5f : 0.5f));
    r = (t - (float)k * 0.693145751953125f) - (float)k * 1.42860677e-6f;
    p = 1.0f + r * (1.0f + r * (1.0f / 2 + r * (1.0f / 6 + r * (1.0f / 24 + r * (1.0f / 120
        + r * (1.0f / 720 + r * (1.0f / 5040)))))));
    h = k / 2;
    return p * PCF_float((unsigned int)(h + 127) << 23) * PCF_float((unsigned int)(k - h + 127) << 23);
}

/* Stores a double as a float like PCF_put; past the float range it is the largest float of its
   sign and returns 1. */
static int PCF_putd(WORD W, int i, double x)
{
    if (x > 3.4028234663852886e38)
        return PCF_put(W, i, PCF_float(0x7F800000u));
    if (x < -3.4028234663852886e38)
        return PCF_put(W, i, PCF_float(0xFF800000u));
    return PCF_put(W, i, (float)x);
}

/* x to the whole power n >= 1 by squaring. */
static double PCF_powi(double x, int n)
{
    double p = 1.0;

    for (;;) {
        if (n & 1)
            p *= x;
        n >>= 1;
        if (n == 0)
            return p;
        x *= x;
    }
}

void PCF( WORD W , BIT B )
{
    unsigned int ux = PCF_word32(W, 0), uy = PCF_word32(W, 2), ax = ux & 0x7FFFFFFFu;
    float x = PCF_float(ux), y = PCF_float(uy), ay = y < 0.0f ? -y : y, r;
    double p;
    int whole, odd;

    if (!PCF_finite(ux) || !PCF_finite(uy)) {
        PCF_put(W, 4, 0.0f);
        B[0] = 1;
        return;
    }
    if ((uy & 0x7FFFFFFFu) == 0) {
        B[0] = PCF_put(W, 4, 1.0f);
        return;
    }
    if (ay >= 0x1p23f) { /* every float this large is a whole number */
        whole = 1;
        odd = ay < 0x1p24f && ((long)ay & 1);
    } else {
        whole = (float)(int)ay == ay;
        odd = whole && ((int)ay & 1);
    }
    if ((ax == 0 && y < 0.0f) || (x < 0.0f && !whole)) {
        PCF_put(W, 4, 0.0f);
        B[0] = 1;
        return;
    }
    if (ax == 0) {
        B[0] = PCF_put(W, 4, 0.0f);
        return;
    }
    if (whole && ay <= 64.0f) {
        /* by squaring in double, whose rounding stays far below a float's last place, so
           that 2^10 or 10^3 come out exact; a power past the double range is past the float
           range too */
        p = PCF_powi(PCF_float(ax), (int)ay);
        if (y < 0.0f)
            p = p == 0.0 ? PCF_float(0x7F800000u) : 1.0 / p;
        B[0] = PCF_putd(W, 4, x < 0.0f && odd ? -p : p);
        return;
    }
    r = PCF_exp(y * PCF_ln(ax));
    B[0] = PCF_put(W, 4, x < 0.0f && odd ? -r : r);
}
