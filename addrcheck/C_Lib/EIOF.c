void EIOF(WORD W, BIT B) { (void)W; (void)B; }
