/* ITF: 16-bit integer W[0] to float FW[1]. */
void ITF(WORD W, BIT B)
{
    (void)B;
    FW[1] = (float)W[0];
}
