/* QEF: square of the float FW[0] -> FW[1]. */
void QEF(WORD W, BIT B)
{
    (void)B;
    FW[1] = FW[0] * FW[0];
}
