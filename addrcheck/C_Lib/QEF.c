/* QEF: quadratic equation in one variable, floating point: a * x * x + b * x + c = 0.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a float takes two
 * of them, the low half of its 32 bits first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0..1]  in   a (float), not 0
 * W[2..3]  in   b (float)
 * W[4..5]  in   c (float)
 * W[6..7]  out  the larger real root x1 (float)
 * W[8..9]  out  the smaller real root x2 (float); equal to x1 for a double root
 * W[10]    out  the number of different real roots: 2, 1 (a double root) or 0 (the roots are
 *               complex; x1 and x2 are then 0)
 * B[0]     out  1 when a is 0 (not a quadratic equation) or an input is refused (roots 0,
 *               count 0), or a root passes the float range; 0 otherwise
 *
 * An input that is no finite number (infinity, NaN) is refused. A result past the float range
 * is stored as the largest float of its sign (3.4028235e38) with B[0] = 1; a result too small
 * for a float becomes 0 without an error. -0 is stored as 0.
 */

/* The 32 bits held in W[i] and W[i + 1]. */
static unsigned int QEF_word32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    return (unsigned int)w[i] | ((unsigned int)w[i + 1] << 16);
}

static float QEF_float(unsigned int u)
{
    union { unsigned int u; float f; } v;
    v.u = u;
    return v.f;
}

static unsigned int QEF_bitsOf(float f)
{
    union { float f; unsigned int u; } v;
    v.f = f;
    return v.u;
}

static int QEF_finite(unsigned int u)
{
    return (u & 0x7F800000u) != 0x7F800000u;
}

/* Stores f in W[i] and W[i + 1] and returns 0 (-0 is stored as 0). A result past the float
   range is stored as the largest float of its sign, one that is no number as 0; both return 1. */
static int QEF_put(WORD W, int i, float f)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned int u = QEF_bitsOf(f);
    int over = !QEF_finite(u);
    if (over)
        u = (u & 0x007FFFFFu) ? 0u : (u & 0x80000000u) | 0x7F7FFFFFu;
    if (u == 0x80000000u)
        u = 0;
    w[i] = (unsigned short)(u & 0xFFFFu);
    w[i + 1] = (unsigned short)(u >> 16);
    return over;
}

/* Square root of a double d >= 0 (at most about 2^258 here): Newton steps from an estimate
   halving the exponent. */
static double QEF_dsqrt(double d)
{
    union { double d; unsigned long long u; } v;
    double y;
    int i;

    if (d == 0.0)
        return 0.0;
    v.d = d;
    v.u = (v.u >> 1) + 0x1FF8000000000000ull;
    y = v.d;
    for (i = 0; i < 5; i++)
        y = 0.5 * (y + d / y);
    return y;
}

/* Stores a double as a float like QEF_put; past the float range it is the largest float of its
   sign and returns 1. */
static int QEF_putd(WORD W, int i, double x)
{
    if (x > 3.4028234663852886e38)
        return QEF_put(W, i, QEF_float(0x7F800000u));
    if (x < -3.4028234663852886e38)
        return QEF_put(W, i, QEF_float(0xFF800000u));
    return QEF_put(W, i, (float)x);
}

void QEF( WORD W , BIT B )
{
    unsigned int ua = QEF_word32(W, 0), ub = QEF_word32(W, 2), uc = QEF_word32(W, 4);
    double a, b, c, d, root, q, x1, x2;
    int over;

    if (!QEF_finite(ua) || !QEF_finite(ub) || !QEF_finite(uc) || (ua & 0x7FFFFFFFu) == 0) {
        QEF_put(W, 6, 0.0f);
        QEF_put(W, 8, 0.0f);
        W[10] = 0;
        B[0] = 1;
        return;
    }
    a = QEF_float(ua);
    b = QEF_float(ub);
    c = QEF_float(uc);
    /* Products of floats are exact in double, so the discriminant is rounded once. */
    d = b * b - 4.0 * a * c;
    if (d < 0.0) {
        QEF_put(W, 6, 0.0f);
        QEF_put(W, 8, 0.0f);
        W[10] = 0;
        B[0] = 0;
        return;
    }
    /* q has the sign of b, so no digits cancel; x1 = q / a and x2 = c / q. */
    root = QEF_dsqrt(d);
    q = -0.5 * (b < 0.0 ? b - root : b + root);
    if (q == 0.0) { /* b = 0 and c = 0 */
        x1 = 0.0;
        x2 = 0.0;
    } else {
        x1 = q / a;
        x2 = d > 0.0 ? c / q : x1;
    }
    if (x1 < x2) {
        q = x1;
        x1 = x2;
        x2 = q;
    }
    over = QEF_putd(W, 6, x1);
    over |= QEF_putd(W, 8, x2);
    W[10] = d > 0.0 ? 2 : 1;
    B[0] = over;
}
