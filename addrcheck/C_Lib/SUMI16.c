/* SUMI16: sum of the W[0] words from W[2] on -> W[1] (16-bit, wraps). */
void SUMI16(WORD W, BIT B)
{
    short n = W[0];
    short i;
    short sum = 0;
    (void)B;
    for (i = 0; i < n; i++)
        sum = (short)(sum + W[2 + i]);
    W[1] = sum;
}
