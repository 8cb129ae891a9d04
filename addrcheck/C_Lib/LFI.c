/* LFI: linear function, integer. W[3] = W[0] * W[1] / 100 + W[2]. */
void LFI(WORD W, BIT B)
{
    (void)B;
    W[3] = (short)((long)W[0] * W[1] / 100 + W[2]);
}
