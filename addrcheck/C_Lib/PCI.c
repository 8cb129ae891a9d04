/* PCI: proportional control, integer. W[3] = (W[0] - W[1]) * W[2] / 100. */
void PCI(WORD W, BIT B)
{
    long out = ((long)W[0] - W[1]) * W[2] / 100;
    (void)B;
    if (out > 32767)
        out = 32767;
    if (out < -32768)
        out = -32768;
    W[3] = (short)out;
}
