/* ASSH: shifts the W[0] words from W[2] on up by one place and puts W[1] first. */
void ASSH(WORD W, BIT B)
{
    short n = W[0];
    short i;
    (void)B;
    for (i = (short)(n - 1); i > 0; i--)
        W[2 + i] = W[1 + i];
    if (n > 0)
        W[2] = W[1];
}
