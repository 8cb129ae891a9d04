/* QFI: quadratic function, integer: y = a * x * x + b * x + c.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   x (16-bit)
 * W[1]     in   a (16-bit)
 * W[2]     in   b (16-bit)
 * W[3]     in   c (16-bit)
 * W[4..5]  out  y (32-bit)
 * B[0]     out  1 when y lies outside -2147483648 to 2147483647 (y is then the nearer of the
 *               two); 0 otherwise
 */

static void QFI_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void QFI( WORD W , BIT B )
{
    long long x = W[0];
    long long y = (long long)W[1] * x * x + (long long)W[2] * x + (long long)W[3];

    if (y > 2147483647ll) {
        QFI_put32(W, 4, 0x7FFFFFFFull);
        B[0] = 1;
    } else if (y < -2147483647ll - 1) {
        QFI_put32(W, 4, 0x80000000ull);
        B[0] = 1;
    } else {
        QFI_put32(W, 4, (unsigned long long)y);
        B[0] = 0;
    }
}
