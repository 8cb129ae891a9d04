/* MULI: product of the integers W[0] and W[1] -> DW[1] (words 2 and 3). */
void MULI(WORD W, BIT B)
{
    (void)B;
    DW[1] = (int)W[0] * (int)W[1];
}
