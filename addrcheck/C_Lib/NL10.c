/* NL10: number of decimal digits of W[0] minus one (integer log10) -> W[1]. */
void NL10(WORD W, BIT B)
{
    long v = W[0] < 0 ? -(long)W[0] : W[0];
    short n = 0;
    (void)B;
    while (v >= 10) {
        v /= 10;
        n++;
    }
    W[1] = n;
}
