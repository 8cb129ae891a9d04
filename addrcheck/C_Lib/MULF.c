/* MULF: product of the floats FW[0] and FW[1] -> FW[2]. */
void MULF(WORD W, BIT B)
{
    (void)B;
    FW[2] = FW[0] * FW[1];
}
