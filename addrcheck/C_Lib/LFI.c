/* LFI: linear function, integer: y = a * x + b.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   x (16-bit)
 * W[1]     in   a (16-bit)
 * W[2]     in   b (16-bit)
 * W[3..4]  out  y (32-bit); every 16-bit x, a and b give a y that fits
 * B[0]     out  0 (no input is refused)
 */

static void LFI_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void LFI( WORD W , BIT B )
{
    long long y = (long long)W[1] * W[0] + W[2];

    LFI_put32(W, 3, (unsigned long long)y);
    B[0] = 0;
}
