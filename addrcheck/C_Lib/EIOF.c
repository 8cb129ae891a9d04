/* EIOF: rising edge of B[0]: B[1] is on for one scan; B[2] keeps the last state. */
void EIOF(WORD W, BIT B)
{
    (void)W;
    B[1] = (B[0] && !B[2]);
    B[2] = B[0];
}
