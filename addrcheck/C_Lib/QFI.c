/* QFI: square of the integer W[0] -> DW[1] (words 2 and 3). */
void QFI(WORD W, BIT B)
{
    (void)B;
    DW[1] = (int)W[0] * (int)W[0];
}
