/* DSF32: 32-bit integer DW[0] to float FW[1]. */
void DSF32(WORD W, BIT B)
{
    (void)B;
    FW[1] = (float)DW[0];
}
