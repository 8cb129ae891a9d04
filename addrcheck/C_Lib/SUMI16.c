void SUMI16(WORD W, BIT B) { (void)W; (void)B; }
